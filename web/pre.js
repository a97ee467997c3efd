// Before the game starts: the saves folder comes back from IndexedDB; Module.qrSave() hands it
// back after each change (one write at a time, the latest change always last).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('qr-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('quadrace: the saves in the browser could not be read (' + err + '); starting fresh');
    removeRunDependency('qr-saves');
  });
});
Module.qrSaves = 0;
Module.qrSave = function () {
  if (Module.qrSaving) { Module.qrSaveAgain = true; return; }
  Module.qrSaving = true;
  FS.syncfs(false, function (err) {
    Module.qrSaving = false;
    if (err) console.error('quadrace: saving to the browser storage failed (' + err + ')');
    else Module.qrSaves++;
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
