// Before the game starts: the saves folder comes back from IndexedDB; Module.qrSave() hands it
// back after each change (one write at a time, the latest change always last). A write that
// fails is told once (Module.qrSaveNote) and tried again until one works. Saves that could not
// be read are never written over: that session keeps nothing, and says so.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  IDBFS.reconcile = qrReconcile;
  IDBFS.getRemoteSet = qrRemoteSet;
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('qr-saves');
  FS.syncfs(true, function (err) {
    if (err) {
      Module.qrSavesUnread = true;
      const line = 'Your saved progress could not be read from the browser\'s storage (' + qrWhy(err) +
                   '): this game is not saved, so that it does not write over it. Reload to try again.';
      if (Module.qrSaveNote) Module.qrSaveNote(line);
      else console.error('quadrace: ' + line);
    }
    removeRunDependency('qr-saves');
  });
});

function qrWhy(err) { return (err && err.name) || String(err); }

// The database's list of saved files. IDBFS's own waits for ever on an abandoned transaction.
function qrRemoteSet(mount, callback) {
  IDBFS.getDB(mount.mountpoint, function (err, db) {
    if (err) return callback(err);
    let answered = false;
    const answer = function (e, set) {
      if (answered) return;
      answered = true;
      if (e) {
        delete IDBFS.dbs[mount.mountpoint];
        try { db.close(); } catch (x) {}
      }
      callback(e || null, set);
    };
    const entries = {};
    try {
      const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
      transaction.onerror = function (e) {
        e.preventDefault();
        answer(transaction.error || (e.target && e.target.error) || new Error('the read failed'));
      };
      transaction.onabort = function () { answer(transaction.error || new Error('the read was abandoned')); };
      const index = transaction.objectStore(IDBFS.DB_STORE_NAME).index('timestamp');
      index.openKeyCursor().onsuccess = function (event) {
        const cursor = event.target.result;
        if (!cursor) return answer(null, { type: 'remote', db: db, entries: entries });
        entries[cursor.primaryKey] = { 'timestamp': cursor.key };
        cursor.continue();
      };
    } catch (e) {
      answer(e);
    }
  });
}

// IDBFS's own copy between the folder and the database, with every way a transaction ends
// answered once: its own waits forever on an aborted one (a full quota) and throws past its
// callback when the database connection is gone.
function qrReconcile(src, dst, callback) {
  const changed = Object.keys(src.entries).filter(function (key) {
    const there = dst.entries[key];
    return !there || src.entries[key]['timestamp'].getTime() !== there['timestamp'].getTime();
  });
  const gone = Object.keys(dst.entries).filter(function (key) { return !src.entries[key]; });
  if (!changed.length && !gone.length) return callback(null);
  const db = src.type === 'remote' ? src.db : dst.db;
  let answered = false;
  const finish = function (err) {
    if (answered) return;
    answered = true;
    if (err) {
      // The next try opens the database again.
      delete IDBFS.dbs[db.name];
      try { db.close(); } catch (e) {}
    }
    callback(err || null);
  };
  let transaction, store;
  try {
    transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    store = transaction.objectStore(IDBFS.DB_STORE_NAME);
  } catch (e) {
    return finish(e);
  }
  const fail = function (err) {
    if (!err || answered) return;
    try { transaction.abort(); } catch (e) {}
    finish(err);
  };
  transaction.onerror = function (e) {
    e.preventDefault();
    fail(transaction.error || (e.target && e.target.error) || new Error('the write failed'));
  };
  transaction.onabort = function () { finish(transaction.error || new Error('the write was abandoned')); };
  transaction.oncomplete = function () { finish(null); };
  try {
    // Folders before the files in them; files removed before their folders.
    changed.sort().forEach(function (path) {
      if (dst.type === 'local') {
        IDBFS.loadRemoteEntry(store, path, function (err, entry) {
          if (err) return fail(err);
          IDBFS.storeLocalEntry(path, entry, fail);
        });
      } else {
        IDBFS.loadLocalEntry(path, function (err, entry) {
          if (err) return fail(err);
          IDBFS.storeRemoteEntry(store, path, entry, fail);
        });
      }
    });
    gone.sort().reverse().forEach(function (path) {
      if (dst.type === 'local') IDBFS.removeLocalEntry(path, fail);
      else IDBFS.removeRemoteEntry(store, path, fail);
    });
  } catch (e) {
    fail(e);
  }
}

Module.qrSaves = 0;
Module.qrSaveFailures = 0;
// Seconds before a failed write is tried again, doubling up to a minute.
Module.qrRetrySeconds = function () { return Math.min(60, 5 * Math.pow(2, Module.qrSaveFailures - 1)); };
Module.qrSave = function () {
  if (Module.qrSavesUnread) return;
  if (Module.qrSaving) { Module.qrSaveAgain = true; return; }
  Module.qrSaving = true;
  clearTimeout(Module.qrRetry);
  FS.syncfs(false, function (err) {
    Module.qrSaving = false;
    if (err) {
      if (++Module.qrSaveFailures === 1 && Module.qrSaveNote) {
        const why = qrWhy(err);
        Module.qrSaveNote('Your progress is not being saved: the browser\'s storage ' +
                          (why === 'QuotaExceededError' ? 'is full' : 'refused it (' + why + ')') + '. The game keeps trying.');
      }
      Module.qrRetry = setTimeout(Module.qrSave, 1000 * Module.qrRetrySeconds());
    } else {
      Module.qrSaves++;
      if (Module.qrSaveFailures && Module.qrSaveNote) Module.qrSaveNote('');
      Module.qrSaveFailures = 0;
    }
    if (Module.qrSaveAgain) { Module.qrSaveAgain = false; Module.qrSave(); }
  });
};

// What SDL's browser audio calls and this emscripten's runtime leaves out unless asked for.
// The audio context starts suspended: it resumes at the first tap, click or key.
if (typeof autoResumeAudioContext === 'undefined') {
  var autoResumeAudioContext = function (ctx) {
    const kinds = ['keydown', 'mousedown', 'touchstart', 'touchend', 'pointerdown'];
    const resume = function () {
      if (ctx.state === 'suspended') ctx.resume();
      if (ctx.state !== 'suspended') for (const k of kinds) document.removeEventListener(k, resume, true);
    };
    for (const k of kinds) document.addEventListener(k, resume, true);
  };
}
if (typeof dynCall === 'undefined') {
  var dynCall = function (sig, ptr, args) { return wasmTable.get(ptr).apply(null, args || []); };
}
