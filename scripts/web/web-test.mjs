// `make web-test`: the page in headless Chromium, played as on a phone (844x390 and 390x844 CSS
// pixels, device pixel ratio 3, touch). Each check prints a line; the last line is "N passed, M
// failed" and the exit status is 1 when one failed. `node ... web-test.mjs NAME...` runs some.
//   scenario: a scenario script in the page (a race on level 1 by the autopilot to the results),
//             then a reload that finds the coins it saved;
//   touch:    real touch events through the first launch, the shop, the level list and a race
//             steered with the touch buttons, a finger sliding between them, controls a finger fits,
//             and on every screen passed and the results no two controls that overlap or touch;
//   tilt:     device motion steers the bike in the tilt layout;
//   typing:   the name typed, composed and deleted through the page's text box, and saved;
//   budget:   the drawing buffer within its pixel budget as the pixel ratio and size change, and
//             the race's frame interval at ratio 3 and ratio 1 (printed);
//   away:     the race paused when the page is hidden and when the phone turns to portrait;
//   storage:  a full storage told, then saving again once it has room;
//   unreadable: saves the storage fails to read: told, and not written over;
//   tabs:     a second tab refused while the first has the saves, started when it closes;
//   loading:  the loading bar below 100 % while the wasm is still coming;
//   offline:  a start with no network from the service worker's files, and a new build's taking over;
//   serving:  scripts/web/serve.py's compressed responses and HTTPS, and a cold start at 4 Mbit/s (printed);
//   ghost:    a link the desktop build made opens the page on a race against its ghost, raced to the
//             results, whose "Share" makes a link that the desktop build races; a bad link is refused.
// Run with node --experimental-websocket; PAGE_DIR is the built page.
import { execFileSync, spawn } from 'node:child_process';
import { createServer, request as httpRequest } from 'node:http';
import { request as httpsRequest } from 'node:https';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

const pageDir = process.env.PAGE_DIR || 'build-web/page';
const only = process.argv.slice(2);
let passed = 0, failed = 0;
function check(ok, what, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  return ok;
}

// The page over http on 127.0.0.1, with what the tests change about it: no network at all, the
// wasm's last part held back until released, a rewritten file (a new build).
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
const serving = { offline: false, holdWasm: null, rewrite: {}, finished: new Set(), asked: [] };
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  serving.asked.push(path);
  if (serving.offline) { req.socket.destroy(); return; }
  const file = join(pageDir, path.endsWith('/') ? path + 'index.html' : path);
  let body;
  try {
    statSync(file);
    body = readFileSync(file);
  } catch {
    res.writeHead(404);
    res.end();
    return;
  }
  const name = file.slice(file.lastIndexOf('/') + 1);
  if (serving.rewrite[name]) body = Buffer.from(serving.rewrite[name](body.toString()));
  res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store',
                       'Content-Length': body.length });
  const done = () => serving.finished.add(name);
  if (name === 'quadrace.wasm' && serving.holdWasm) {
    const cut = body.length - 65536;
    res.write(body.subarray(0, cut));
    serving.holdWasm.then(() => res.end(body.subarray(cut), done));
  } else {
    res.end(body, done);
  }
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

// Chromium, headless, with a profile of its own.
const profile = mkdtempSync(join(tmpdir(), 'quadrace-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
              `--user-data-dir=${profile}`, '--remote-debugging-port=0', '--window-size=1280,720', 'about:blank'];
if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
const chromium = spawn(process.env.CHROMIUM || 'chromium', args, { stdio: ['ignore', 'ignore', 'pipe'] });
const endpoint = await new Promise((resolve, reject) => {
  let text = '';
  chromium.stderr.on('data', d => {
    text += d;
    const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
    if (m) resolve(m[1]);
  });
  chromium.on('exit', code => reject(new Error(`chromium ended (${code}): ${text}`)));
  setTimeout(() => reject(new Error('chromium did not start: ' + text)), 60000);
});

const ws = new WebSocket(endpoint);
await new Promise((r, j) => { ws.onopen = r; ws.onerror = j; });
let nextId = 1;
const waiting = new Map();
const listeners = [];
ws.onmessage = e => {
  const m = JSON.parse(e.data);
  if (m.id && waiting.has(m.id)) {
    const { resolve, reject } = waiting.get(m.id);
    waiting.delete(m.id);
    if (m.error) reject(new Error(JSON.stringify(m.error))); else resolve(m.result);
  } else if (m.method) {
    for (const l of listeners) l(m);
  }
};
function send(method, params = {}, sessionId) {
  const id = nextId++;
  ws.send(JSON.stringify({ id, method, params, sessionId }));
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
}
const sleep = ms => new Promise(r => setTimeout(r, ms));

// The phone the page is played on: landscape, and turned to portrait.
const phone = { width: 844, height: 390, ratio: 3, mobile: true };
const portraitPhone = { ...phone, width: 390, height: 844 };
function metrics({ width, height, ratio, mobile }) {
  return { width, height, deviceScaleFactor: ratio, mobile,
           screenOrientation: width > height ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 } };
}

// A tab in a fresh browser context (its own storage), or in `context` (another tab's), sized as
// a phone (by default) or a window. With started false it does not wait for the first frame;
// `before` runs before the page is asked for.
async function openTab(url, { screen = phone, context, started = true, before } = {}) {
  // The browser's own context ('default'), where its storage quota can be set.
  const browserContextId = context === 'default' ? undefined : context || (await send('Target.createBrowserContext')).browserContextId;
  const { targetId } = await send('Target.createTarget', { url: 'about:blank', browserContextId });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const tab = {
    browserContextId,
    logs: [],
    send: (m, p) => send(m, p, sessionId),
    async eval(expression) {
      const r = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }, sessionId);
      if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
      return r.result.value;
    },
    async waitFor(expression, seconds, what) {
      const until = Date.now() + seconds * 1000;
      for (;;) {
        let v;
        try { v = await tab.eval(expression); } catch { v = undefined; }
        if (v) return v;
        if (Date.now() > until) throw new Error(`timed out after ${seconds} s waiting for ${what || expression}`);
        await sleep(100);
      }
    },
    sessionId,
    close: () => send('Target.closeTarget', { targetId }).then(() => context ? undefined : send('Target.disposeBrowserContext', { browserContextId })),
    closeTabOnly: () => send('Target.closeTarget', { targetId }),
    // Reloaded, and its game started again.
    async reload() {
      await tab.send('Page.reload');
      await sleep(200);
      await tab.started();
    },
    started: () => tab.waitFor('window.Module && Module.qrFirstFrameAt', 120, 'the first frame').catch(e => {
      throw new Error(e.message + '; the page said:\n  ' + tab.logs.slice(-15).join('\n  '));
    }),
  };
  listeners.push(m => {
    if (m.sessionId !== sessionId) return;
    if (m.method === 'Runtime.consoleAPICalled') tab.logs.push(m.params.args.map(a => a.value ?? a.description).join(' '));
    if (m.method === 'Runtime.exceptionThrown') tab.logs.push('exception: ' + (m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text));
  });
  await tab.send('Runtime.enable');
  await tab.send('Page.enable');
  await tab.send('Emulation.setDeviceMetricsOverride', metrics(screen));
  if (screen.mobile) await tab.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  if (before) await before(tab);
  const asked = Date.now();
  await tab.send('Page.navigate', { url });
  if (!started) return tab;
  await tab.started();
  tab.loadSeconds = (Date.now() - asked) / 1000;
  return tab;
}

// One script in the page; its transcript and counts.
async function play(tab, text) {
  const out = await tab.eval(`Module.qrRunScript(${JSON.stringify(text)}, false)`);
  const m = /(\d+) passed, (\d+) failed\s*$/.exec(out);
  return { out, passed: m ? Number(m[1]) : 0, failed: m ? Number(m[2]) : -1 };
}
// Every line of `text` a check, and each held: the transcript is that one line.
async function expectScript(tab, what, text) {
  const r = await play(tab, text);
  const checks = text.split('\n').filter(l => l.startsWith('expect')).length;
  const ok = r.out.trim() === `${checks} passed, 0 failed`;
  return check(ok, what, ok ? `${checks} checks` : r.out.trim());
}
const frames = (tab, n) => tab.eval(`new Promise(r => { let k = ${n}; const f = () => --k ? requestAnimationFrame(f) : r(1); requestAnimationFrame(f); })`);

function centreOf(rect) {
  const [x, y, w, h] = rect.split(' ').map(Number);
  return { x: x + w / 2, y: y + h / 2 };
}
async function touch(tab, type, points) {
  await tab.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i })) });
}
async function tap(tab, ref) {
  const rect = await tab.eval(`Module.ccall('qr_widget_rect', 'string', ['string'], [${JSON.stringify(ref)}])`);
  if (!check(!!rect, `${ref} is on the screen`)) return;
  const p = centreOf(rect);
  await touch(tab, 'touchStart', [p]);
  await frames(tab, 2);
  await touch(tab, 'touchEnd', []);
  await frames(tab, 3);
}
const rectOf = (tab, ref) => tab.eval(`Module.ccall('qr_widget_rect', 'string', ['string'], [${JSON.stringify(ref)}])`);
// The pairs of named rectangles ([name, "x y w h" or empty]) that overlap or touch.
function touching(rects) {
  const boxes = rects.filter(([, r]) => r).map(([n, r]) => [n, r.split(' ').map(Number)]);
  const pairs = [];
  for (const [i, [a, [ax, ay, aw, ah]]] of boxes.entries())
    for (const [b, [bx, by, bw, bh]] of boxes.slice(i + 1))
      if (ax <= bx + bw && bx <= ax + aw && ay <= by + bh && by <= ay + ah) pairs.push(`${a} and ${b}`);
  return pairs;
}
// No two of the screen's controls, as grown to a finger's size, overlap or touch. `shown` must be
// on the screen; `maybe` are those the screen may or may not show (one face of a toggle).
async function controlsApart(tab, screen, shown, maybe = []) {
  const rects = [];
  for (const ref of [...shown, ...maybe]) rects.push([ref, await rectOf(tab, ref)]);
  const missing = rects.slice(0, shown.length).filter(([, r]) => !r).map(([n]) => n);
  const pairs = touching(rects);
  check(missing.length === 0 && pairs.length === 0, `no two controls of the ${screen} overlap or touch at 844x390`,
        missing.length ? `not shown: ${missing.join(', ')}` : pairs.length ? pairs.join('; ') : `${rects.filter(([, r]) => r).length} controls`);
}
const range = (ref, n) => Array.from({ length: n }, (_, i) => `${ref}[${i}]`);
const menuRefs = ['MenuControls.SettingsBtn', 'MenuControls.LevelsBtn', 'MenuControls.NextBtn',
                  'MenuControls.PreviousBtn', 'MenuControls.RewardBtn', 'MenuControls.ShowBannerBtn',
                  'MenuControls.RemoveBannerBtn', 'RateUs.RatingOpenButton', 'RateUs.OtherGamesOpenButton'];
// The count-down over: the player's bike takes input.
const released = tab => tab.waitFor(`Module.qrRunScript("expect-can-control Player_Position.player1 true", false).trim() === "1 passed, 0 failed"`,
                                    30, 'the start of the race');
const driveRect = (tab, control) => tab.eval(`Module.ccall('qr_drive_control_rect', 'string', ['number'], [${control}])`);
const steer = tab => tab.eval(`Module.ccall('qr_player_steer', 'number', [], [])`);

async function scenario() {
  const tab = await openTab(base + '?script=game_full_loop');
  const out = await tab.waitFor(`document.getElementById('script-output').textContent`, 900, 'the script');
  const m = /(\d+) passed, (\d+) failed\s*$/.exec(out);
  check(m && Number(m[2]) === 0 && Number(m[1]) > 0, 'game_full_loop.qs in the page: a race on level 1 to the results',
        m && Number(m[2]) === 0 ? m[0] : out.trim());
  const coins = /coins = (-?\d+)/.exec((await play(tab, 'print coins')).out);
  check(coins && Number(coins[1]) >= 500, 'the race paid coins', coins ? coins[1] : 'no value');
  await tab.waitFor('Module.qrSaves > 0 && !Module.qrSaving', 30, 'the saves reaching the browser storage');
  await tab.send('Page.reload');
  await sleep(200);
  await tab.waitFor('window.Module && Module.qrFirstFrameAt', 120, 'the first frame after the reload');
  await expectScript(tab, 'after a reload the saved coins and level are there',
                     `expect-int coins ${coins ? coins[1] : -1}\nexpect-int LevelNumber 2\nexpect-int onlyone 2`);
  const thrown = tab.logs.filter(l => l.startsWith('exception:'));
  check(thrown.length === 0, 'the page threw nothing', thrown.join('; '));
  if (process.env.SHOW_LOG) console.log(tab.logs.join('\n'));
  console.log(`load to the first menu frame: ${tab.loadSeconds.toFixed(2)} s`);
  await tab.close();
}

async function touchPlay() {
  const tab = await openTab(base);
  await expectScript(tab, 'first launch shows the language and settings screens',
                     'expect-scene Menu\nexpect-active MenuScreen.LanguageScr true\nexpect-active MenuScreen.SettingScr true');
  await tap(tab, 'MenuControls.LanguageCloseBtn');
  await controlsApart(tab, 'settings',
                      [...range('MenuControls.ControlBtns', 4), 'MenuScreen.QualitySlider', 'MenuControls.NameInput',
                       'MenuControls.NameSetBtn', 'MenuControls.LanguageBtn', 'MenuControls.KeysBtn', 'MenuControls.SettingsCloseBtn'],
                      ['MenuScreen.MusicON', 'MenuScreen.MusicOFF', 'MenuScreen.SoundON', 'MenuScreen.SoundOFF']);
  await tap(tab, 'MenuControls.SettingsCloseBtn');
  await expectScript(tab, 'tapping them away shows the main menu',
                     'expect-active MenuScreen.LanguageScr false\nexpect-active MenuScreen.SettingScr false\nexpect-active MenuScreen.MenuScr true');
  await controlsApart(tab, 'main menu', [...menuRefs, 'MenuScreen.SelectBtn']);
  // The shop: the next bike, which costs more than the player has.
  await tap(tab, 'MenuControls.NextBtn');
  await expectScript(tab, 'the shop shows the second bike for sale',
                     'expect-field MenuScreen.selectedIndex 1\nexpect-active MenuScreen.BuyBtn true\nexpect-active MenuScreen.Quads[1] true');
  await controlsApart(tab, 'shop', [...menuRefs, 'MenuScreen.BuyBtn']);
  await tap(tab, 'MenuControls.PreviousBtn');
  await expectScript(tab, 'and back to the first', 'expect-field MenuScreen.selectedIndex 0\nexpect-active MenuScreen.SelectBtn true');
  await tap(tab, 'MenuControls.LevelsBtn');
  await expectScript(tab, 'the level list opens', 'expect-active MenuScreen.LevelScr true');
  await controlsApart(tab, 'level list', ['LevelScreen.levels[0]', 'MenuControls.LevelsBackBtn', 'MenuControls.PlayBtn'],
                      [...range('LevelScreen.levels', 50).slice(1), 'LevelScreen.SkipLevelBtn', ...range('MenuControls.BarTabs', 3)]);
  await tap(tab, 'LevelScreen.levels[0]');
  await expectScript(tab, 'level 1 is chosen', 'expect-int LevelNumber 1');
  await tap(tab, 'MenuControls.PlayBtn');
  await tab.waitFor(`Module.qrRunScript('expect-scene Race', false).includes('1 passed')`, 60, 'the race');
  // The instructions come up once the race's loading screen is done, some frames after the scene.
  await tab.waitFor(`Module.qrRunScript('expect-active Pause.InstructionPanel true', false).includes('1 passed')`, 30,
                    'the first race\'s instructions');
  await expectScript(tab, 'the first race opens on its instructions, with the touch buttons layout',
                     'expect-scene Race\nexpect-int controlN 0\nexpect-active Pause.InstructionPanel true');
  await tap(tab, 'RaceControls.InstructionCloseBtn');
  await expectScript(tab, 'tapping Start closes them', 'expect-active Pause.InstructionPanel false');
  // Gas and steer right held by two fingers once the start is given.
  await released(tab);
  const gas = centreOf(await driveRect(tab, 0)), right = centreOf(await driveRect(tab, 4)), left = centreOf(await driveRect(tab, 3));
  await touch(tab, 'touchStart', [{ ...gas, id: 1 }]);
  await touch(tab, 'touchStart', [{ ...gas, id: 1 }, { ...right, id: 2 }]);
  await frames(tab, 20);
  const steerRight = await steer(tab);
  // Both fingers up, then steer left alone.
  await touch(tab, 'touchEnd', []);
  await frames(tab, 20);
  const straight = await steer(tab);
  await touch(tab, 'touchStart', [{ ...left, id: 3 }]);
  await frames(tab, 20);
  const steerLeft = await steer(tab);
  await touch(tab, 'touchEnd', []);
  check(steerRight > 0.5, 'the steer-right button steers the bike right', String(steerRight));
  check(Math.abs(straight) < 0.2, 'letting go of it straightens the bike', String(straight));
  check(steerLeft < -0.5, 'the steer-left button steers it left', String(steerLeft));
  // A thumb rocked from one steer button onto the other without lifting.
  await touch(tab, 'touchStart', [{ ...left, id: 4 }]);
  await frames(tab, 10);
  await touch(tab, 'touchMove', [{ ...right, id: 4 }]);
  // The steering swings across from full left over some frames, of varying length.
  let slid = await steer(tab);
  for (let i = 0; i < 24 && slid <= 0.5; ++i) {
    await frames(tab, 5);
    slid = await steer(tab);
  }
  await touch(tab, 'touchEnd', []);
  check(slid > 0.5, 'a finger slid from steer-left onto steer-right steers right', String(slid));
  // Every control of the race a finger fits (44 CSS pixels or more).
  const sizes = [];
  for (const ref of ['RaceControls.PauseBtn', 'RaceControls.ControlsBtn', 'RaceControls.MirrorBtn'])
    sizes.push([ref, await tab.eval(`Module.ccall('qr_widget_rect', 'string', ['string'], [${JSON.stringify(ref)}])`)]);
  for (const [i, name] of ['gas', 'brake', 'nitro', 'steer left', 'steer right'].entries()) sizes.push([name, await driveRect(tab, i)]);
  const small = sizes.filter(([, r]) => { const [, , w, h] = (r || '0 0 0 0').split(' ').map(Number); return !(w >= 44 && h >= 44); });
  check(small.length === 0, 'every race control is at least 44 CSS px at 844x390',
        small.length ? small.map(([n, r]) => `${n} ${r || 'not shown'}`).join('; ') : `pause button ${sizes[0][1]}`);
  const boxes = sizes.map(([n, r]) => [n, (r || '0 0 0 0').split(' ').map(Number)]);
  const overlaps = [];
  for (const [i, [a, [ax, ay, aw, ah]]] of boxes.entries())
    for (const [b, [bx, by, bw, bh]] of boxes.slice(i + 1))
      if (ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah) overlaps.push(`${a} and ${b}`);
  check(overlaps.length === 0, 'and no two of them overlap', overlaps.join('; '));
  // The results of a won race, with its skip on and the double coins offered.
  await play(tab, 'set-int LockNumber 20\nset-flag winlose 1\nload Ending\nwait 2.5');
  await frames(tab, 3);
  await controlsApart(tab, 'results',
                      ['endScreen.NextRaceButton', 'endScreen.SkipButton', 'endScreen.RestartButton', 'endScreen.MenuButton',
                       'endScreen.ShowBannerButton', 'endScreen.RemoveBannerButton'],
                      ['playerStatistics.DoubleCoinsButton']);
  await tab.close();
}

async function tilt() {
  const tab = await openTab(base);
  // Straight into a race on the tilt layout.
  await play(tab, 'set-int onlyone 2\nset-int controlN 1\nset-int gameplaystart 1\nset-int LevelNumber 1\nload Race\nframe');
  await released(tab);
  const motion = y => tab.eval(`window.dispatchEvent(new DeviceMotionEvent('devicemotion', { accelerationIncludingGravity: { x: 0, y: ${y}, z: 8 }, interval: 16 })), 1`);
  // Steering follows the tilt smoothly over time, and the page's frames vary in length: read it
  // until it settles where the tilt points, for up to about two seconds of frames.
  const settled = async (done) => {
    let s = await steer(tab);
    for (let i = 0; i < 24 && !done(s); ++i) {
      await frames(tab, 5);
      s = await steer(tab);
    }
    return s;
  };
  await motion(4);
  await frames(tab, 10);
  const right = await settled(s => s > 0.4);
  await motion(-4);
  await frames(tab, 10);
  const leftward = await settled(s => s < -0.4);
  await motion(0);
  await frames(tab, 10);
  const level = await settled(s => Math.abs(s) < 0.1);
  check(right > 0.4, 'tilting one way steers the bike that way', String(right));
  check(leftward < -0.4, 'tilting the other way steers it back across', String(leftward));
  check(Math.abs(level) < 0.1, 'held level it runs straight', String(level));
  // SHOT=FILE: a picture of the race in the page (the README's).
  if (process.env.SHOT) {
    await motion(2.5);
    await frames(tab, 8);
    const { data } = await tab.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(process.env.SHOT, Buffer.from(data, 'base64'));
  }
  // The game's own time per frame, and the time between the browser's frames (its drawing on
  // the CPU included).
  const t0 = Date.now();
  await frames(tab, 60);
  const interval = (Date.now() - t0) / 60;
  const ms = await tab.eval('Module.qrFrameMs');
  console.log(`race at 844x390, ratio 3, in headless Chromium (SwiftShader): ${Number(ms).toFixed(1)} ms per frame in the game, ` +
              `${interval.toFixed(1)} ms between frames`);
  await tab.close();
}


const canvasSize = tab => tab.eval(`[Module.canvas.width, Module.canvas.height].join('x')`);
// The intervals between the page's own next `count` frames, in ms.
async function frameIntervals(tab, count) {
  return tab.eval(`new Promise(r => {
    const at = [];
    const f = t => { at.push(t); if (at.length <= ${count}) requestAnimationFrame(f); else r(at.slice(1).map((t, i) => t - at[i])); };
    requestAnimationFrame(f); })`);
}
const raceNow = 'set-int onlyone 2\nset-int controlN 0\nset-int gameplaystart 1\nset-int LevelNumber 1\nload Race\nframe';

async function budget() {
  const tab = await openTab(base);
  const within = (size, w, h) => {
    const [cw, ch] = size.split('x').map(Number);
    return cw <= 2 * w && ch <= 2 * h && cw * ch <= 1.6e6;
  };
  const atThree = await canvasSize(tab);
  check(atThree === '1688x780' && within(atThree, 844, 390), 'at ratio 3 the drawing buffer is two pixels per CSS pixel', atThree);
  const setScreen = async (screen, expected, what) => {
    await tab.send('Emulation.setDeviceMetricsOverride', metrics(screen));
    let size = '';
    for (let i = 0; i < 50 && size !== expected; ++i) { await frames(tab, 2); size = await canvasSize(tab); }
    return check(size === expected, what, size);
  };
  await setScreen({ ...phone, ratio: 1 }, '844x390', 'the ratio changed to 1: the buffer follows it');
  await setScreen(portraitPhone, '780x1688', 'turned to portrait at ratio 3: the buffer follows the size');
  await setScreen({ ...phone, width: 1280, height: 800 }, `${Math.floor(1280 * Math.sqrt(1.6e6 / (1280 * 800)))}x${Math.floor(800 * Math.sqrt(1.6e6 / (1280 * 800)))}`,
                  'a large screen at ratio 3 keeps to about 1.6 million pixels');
  await setScreen(phone, '1688x780', 'back on the phone at ratio 3');
  // The race's frame interval at ratio 3 and at ratio 1, in this one run, at the default quality
  // (turn about, three times each, the intervals pooled: the machine's load changes as it runs);
  // and at ratio 3 at the lowest quality, whose budgets are smaller.
  const lowest = Math.sqrt(0.6e6 / (844 * 390));
  const runs = [{ ratio: 3, quality: 2, canvas: '1688x780' }, { ratio: 1, quality: 2, canvas: '844x390' },
                { ratio: 3, quality: 0, canvas: `${Math.floor(844 * lowest)}x${Math.floor(390 * lowest)}` }];
  const race = async quality => {
    await play(tab, `set-int onlyone 1\nset-int Quality ${quality}\nload Menu\nframe 2\n${raceNow}`);
    await released(tab);
    await play(tab, 'autopilot on');
  };
  const measure = async (run, turns) => {
    run.intervals = run.intervals || [];
    for (let i = 0; i < turns; ++i) {
      await setScreen({ ...phone, ratio: run.ratio }, run.canvas, `racing at ratio ${run.ratio}, quality ${run.quality}: the buffer in its budget`);
      await frames(tab, 10);
      run.intervals.push(...await frameIntervals(tab, 60));
    }
    const d = run.intervals.sort((x, y) => x - y);
    run.median = d[Math.floor(d.length / 2)];
    run.p95 = d[Math.floor(d.length * 0.95)];
    run.mean = d.reduce((x, y) => x + y, 0) / d.length;
  };
  await race(2);
  for (let turn = 0; turn < 3; ++turn) for (const run of runs.slice(0, 2)) await measure(run, 1);
  await race(0);
  await measure(runs[2], 1);
  for (const run of runs)
    console.log(`race frame interval at 844x390, ratio ${run.ratio}, quality ${run.quality} (canvas ${run.canvas}): ` +
                `median ${run.median.toFixed(1)} ms, p95 ${run.p95.toFixed(1)} ms, mean ${run.mean.toFixed(1)} ms over ${run.intervals.length} frames`);
  console.log(`ratio 3 / ratio 1 at the default quality, median: ${(runs[0].median / runs[1].median).toFixed(2)}x, ` +
              `p95: ${(runs[0].p95 / runs[1].p95).toFixed(2)}x, mean: ${(runs[0].mean / runs[1].mean).toFixed(2)}x`);
  await tab.close();
}

async function typing() {
  const tab = await openTab(base);
  const typed = async (text, what) => {
    const r = await play(tab, `expect-text MenuScreen.playerNametxt ${JSON.stringify(text)}`);
    return check(r.failed === 0, what, r.out.trim());
  };
  await expectScript(tab, 'first launch shows the settings with the name field', 'expect-active MenuScreen.SettingScr true');
  await tap(tab, 'MenuControls.LanguageCloseBtn');
  await tap(tab, 'MenuControls.NameInput');
  check(await tab.eval(`document.activeElement === document.getElementById('typing')`),
        'tapping the name field focuses a text input of the page (the phone\'s keyboard opens)');
  await tab.send('Input.insertText', { text: 'Zoë' });
  await frames(tab, 2);
  await typed('Zoë', 'text inserted as a phone keyboard sends it reaches the field');
  await tab.send('Input.imeSetComposition', { text: 'ka', selectionStart: 2, selectionEnd: 2 });
  await frames(tab, 2);
  await typed('Zoëka', 'a composition shows in the field as it is composed');
  await tab.send('Input.insertText', { text: '家' });
  await frames(tab, 2);
  await typed('Zoë家', 'and the composed text replaces it');
  await tab.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8 });
  await tab.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8 });
  await frames(tab, 2);
  await typed('Zoë', 'deleting removes the last character');
  await tab.eval(`(() => { const t = document.getElementById('typing');
    t.dispatchEvent(new InputEvent('beforeinput', { inputType: 'insertFromPaste', data: ' Rider' }));
    document.execCommand('insertText', false, ' Rider'); return 1; })()`);
  await frames(tab, 2);
  await typed('Zoë Rider', 'pasted text arrives too');
  await tap(tab, 'MenuScreen.QualityTxt');
  check(await tab.eval(`document.activeElement !== document.getElementById('typing') && Module.qrTypingNow === ''`),
        'a tap beside the field closes the keyboard and ends the typing');
  await typed('Zoë Rider', 'the field keeps what was typed');
  await tap(tab, 'MenuControls.NameSetBtn');
  await expectScript(tab, 'Set stores the typed name', 'expect-string playername "Zoë Rider"');
  check(await tab.eval(`document.activeElement !== document.getElementById('typing')`),
        'the field lost its focus: the page\'s text input too (the keyboard closes)');
  await tab.waitFor('Module.qrSaves > 0 && !Module.qrSaving', 30, 'the saves reaching the browser storage');
  await tab.reload();
  await expectScript(tab, 'after a reload the typed name is the saved one', 'expect-string playername "Zoë Rider"');
  await tab.close();
}

async function away() {
  const tab = await openTab(base);
  const paused = what => expectScript(tab, what, 'expect-active Pause.PauseSetting true\nexpect-timescale 0.001\nexpect-drive 0 0 0 false');
  const resume = async () => {
    await tap(tab, 'RaceControls.ResumeBtn');
    await frames(tab, 3);
  };
  await play(tab, raceNow);
  await released(tab);
  const gas = centreOf(await driveRect(tab, 0));
  await touch(tab, 'touchStart', [{ ...gas, id: 1 }]);
  await frames(tab, 5);
  await expectScript(tab, 'the finger holds the gas', 'expect-drive 1 0 0 false');
  // Hidden (another app, the phone locked): the browser says so and stops giving frames.
  await tab.eval(`Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
                  document.dispatchEvent(new Event('visibilitychange')); 1`);
  await tab.eval(`delete document.visibilityState; document.dispatchEvent(new Event('visibilitychange')); 1`);
  await frames(tab, 3);
  await paused('the page hidden in a race: paused behind its panel, the gas let go');
  await touch(tab, 'touchEnd', []);
  await resume();
  await expectScript(tab, 'Resume goes on racing', 'expect-active Pause.PauseSetting false\nexpect-timescale 1');
  // Turned to portrait with a finger on the gas.
  await touch(tab, 'touchStart', [{ ...gas, id: 2 }]);
  await frames(tab, 5);
  await tab.send('Emulation.setDeviceMetricsOverride', metrics(portraitPhone));
  await frames(tab, 5);
  await paused('turned to portrait in a race: paused, the gas let go');
  await touch(tab, 'touchEnd', []);
  await tab.send('Emulation.setDeviceMetricsOverride', metrics(phone));
  await frames(tab, 5);
  await expectScript(tab, 'turned back, the pause panel is up', 'expect-active Pause.PauseSetting true');
  await resume();
  // Out of focus (a notification, the app switcher).
  await tab.eval(`window.dispatchEvent(new Event('blur')); 1`);
  await frames(tab, 3);
  await paused('the page out of focus in a race: paused');
  await tab.close();
}

// The browser's storage failing as a full quota fails it (the write's transaction abandoned) and
// as a connection the browser closed fails it (no transaction at all). The quota the browser's
// own override sets does not reach a page's storage in headless Chromium, so the failures are
// made in the page's IndexedDB calls.
const storageFailures = [
  { what: 'a full storage', make: `const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...a) { const r = put.apply(this, a); if (window.qrFull) this.transaction.abort(); return r; };` },
  { what: 'a lost storage connection', make: `const open = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (...a) {
        if (window.qrFull && a[1] === 'readwrite') throw new DOMException('The database connection is closing.', 'InvalidStateError');
        return open.apply(this, a); };` },
];
async function storage() {
  for (const failure of storageFailures) {
    const tab = await openTab(base);
    const note = () => tab.eval(`document.getElementById('saves-note').textContent`);
    await play(tab, 'set-int onlyone 2\nset-int coins 100');
    await tab.waitFor('Module.qrSaves > 0 && !Module.qrSaving', 30, 'the first save');
    await tab.eval(`${failure.make} window.qrFull = true; 1`);
    const logsBefore = tab.logs.length;
    await play(tab, 'set-int coins 4321');
    const told = await tab.waitFor(`document.getElementById('saves-note').textContent`, 30, 'the line about saving').catch(() => '');
    check(/not being saved/.test(told), `${failure.what} is told on the page`, told);
    check(tab.logs.slice(logsBefore).some(l => /not being saved/.test(l)), 'and in the console');
    check(!(await tab.eval('Module.qrSaving')), 'the failed write is over, not waiting for ever');
    await play(tab, 'set-int coins 4322');
    const saves = await tab.eval('Module.qrSaves');
    await tab.eval('window.qrFull = false; 1');
    await play(tab, 'set-int coins 4323');
    await tab.waitFor(`Module.qrSaves > ${saves} && !Module.qrSaving`, 30, 'a save once the storage works').catch(() => {});
    check((await note()) === '', 'once the storage works the line goes and saving goes on', await note());
    check(tab.logs.some(l => /works again/.test(l)), 'the console says saving works again');
    await tab.reload();
    await expectScript(tab, 'after a reload the coins saved after the failure are there', 'expect-int coins 4323');
    await tab.close();
  }
}

// Saves the browser fails to read at the start: the game starts all the same, says so, and
// writes nothing over them; the next start with a working storage finds them.
async function unreadable() {
  const tab = await openTab(base);
  await play(tab, 'set-int onlyone 2\nset-int coins 555');
  await tab.waitFor('Module.qrSaves > 0 && !Module.qrSaving', 30, 'the first save');
  const { identifier } = await tab.send('Page.addScriptToEvaluateOnNewDocument', { source: `
    const open = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (...a) { const t = open.apply(this, a); if (a[1] !== 'readwrite') t.abort(); return t; };` });
  let ok = true;
  await tab.reload().catch(e => { ok = false; check(false, 'with the saves unreadable the game still starts', e.message); });
  if (ok) {
    const note = await tab.eval(`document.getElementById('saves-note').textContent`);
    check(/could not be read/.test(note), 'with the saves unreadable the game starts and says they could not be read', note);
    await play(tab, 'set-int onlyone 2\nset-int coins 1');
    await sleep(300);
    check(await tab.eval('Module.qrSaves === 0 && !Module.qrSaving'), 'and writes nothing over them');
  }
  await tab.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
  await tab.reload();
  await expectScript(tab, 'the next start reads them', 'expect-int coins 555');
  await tab.close();
}

async function tabs() {
  const first = await openTab(base);
  await play(first, 'set-int onlyone 2\nset-int coins 777');
  await first.waitFor('Module.qrSaves > 0 && !Module.qrSaving', 30, 'the first tab\'s save');
  const second = await openTab(base, { context: first.browserContextId, started: false });
  const said = await second.waitFor(`/already open in another tab/.test(document.body.innerText) && document.body.innerText`, 30,
                                    'the second tab\'s word').catch(() => '');
  check(!!said, 'a second tab says the game is open in another tab');
  check(second.logs.some(l => /already open in another tab/.test(l)), 'and says it in the console');
  await sleep(300);
  check(await second.eval('!(window.Module && Module.qrFirstFrameAt) && typeof FS === "undefined"'),
        'the second tab runs no game and writes nothing');
  await play(first, 'set-int coins 778');
  await first.waitFor('Module.qrSaves > 1 && !Module.qrSaving', 30, 'the first tab\'s last save');
  await first.closeTabOnly();
  await second.started();
  await expectScript(second, 'the first tab closed, the second starts with its progress', 'expect-int coins 778');
  await second.close();
}

async function loading() {
  let release;
  serving.holdWasm = new Promise(r => { release = r; });
  serving.finished.clear();
  const tab = await openTab(base, { started: false });
  const bar = () => tab.eval(`(() => { const p = document.querySelector('progress');
    return p ? p.value / p.max : parseFloat(document.getElementById('fill').style.width) / 100; })()`);
  try {
    const until = Date.now() + 60000;
    while (!serving.finished.has('quadrace.data') && Date.now() < until) await sleep(50);
    await sleep(500);
    const part = await bar();
    const text = await tab.eval(`document.getElementById('loading').innerText`);
    check(serving.finished.has('quadrace.data') && part < 0.999 && part > 0.5,
          'the data file in and the wasm still coming: the bar is below 100 %', `${(100 * part).toFixed(1)} %, "${text.replace(/\s+/g, ' ').trim()}"`);
  } finally {
    serving.holdWasm = null;
    release();
  }
  await tab.waitFor(`document.querySelector('progress') && document.querySelector('progress').value === 1`, 60, 'the full bar');
  const starting = await tab.eval(`document.getElementById('status').textContent`);
  check(/Starting|^$/.test(starting) || (await tab.eval('!!Module.qrFirstFrameAt')), 'with everything in, the page says the game is starting', starting);
  await tab.started();
  await tab.close();
}

async function offline() {
  const tab = await openTab(base);
  const version = await tab.eval(`navigator.serviceWorker.ready.then(() => caches.keys()).then(k => k.join(' '))`);
  const kept = await tab.waitFor(`caches.keys().then(async names => {
      const wanted = ['./', 'quadrace.wasm', 'quadrace.data', 'quadrace.js'];
      for (const n of names) {
        const c = await caches.open(n);
        if ((await Promise.all(wanted.map(w => c.match(w)))).every(Boolean)) return n;
      }
      return ''; })`, 60, 'the service worker keeping the files').catch(() => '');
  check(!!kept, 'the service worker keeps the page, the wasm and the data', kept || version);
  await tab.waitFor('navigator.serviceWorker.controller !== null || (location.reload(), false)', 30, 'the worker controlling the page').catch(() => {});
  serving.offline = true;
  serving.asked = [];
  try {
    await tab.send('Network.enable');
    await tab.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await tab.send('Page.reload');
    await sleep(200);
    let ok = true;
    await tab.started().catch(e => { ok = false; check(false, 'a start with no network', e.message); });
    if (ok) check(true, 'with no network the page starts from the kept files', `${serving.asked.length} requests reached the server`);
  } finally {
    serving.offline = false;
    await tab.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }
  // A new build served: its worker keeps its own files and drops the old ones.
  serving.rewrite['sw.js'] = text => text.replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'");
  try {
    const names = await tab.eval(`navigator.serviceWorker.getRegistration().then(r => r.update()).then(() => new Promise(r => {
        const look = async () => { const k = await caches.keys(); if (k.length === 1 && k[0].endsWith('-next')) r(k.join(' ')); else setTimeout(look, 100); };
        look(); setTimeout(() => caches.keys().then(k => r(k.join(' '))), 30000); }))`);
    check(/-next$/.test(names) && !names.includes(' '), 'a new build\'s worker replaces the old files', names);
    const told = await tab.waitFor(`document.getElementById('note').textContent`, 10, 'the word of a new version').catch(() => '');
    check(/new version/.test(told), 'and the page says a new version starts at the next reload', told);
  } finally {
    delete serving.rewrite['sw.js'];
  }
  await tab.close();
}

// A GET of `path` from the page server with these headers: status, headers and the body as sent.
function fetchRaw(url, headers = {}, insecure = false) {
  return new Promise((resolve, reject) => {
    const req = (url.startsWith('https:') ? httpsRequest : httpRequest)(url, { headers, rejectUnauthorized: !insecure }, res => {
      const parts = [];
      res.on('data', d => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts),
                                    peer: res.socket.getPeerCertificate ? res.socket.getPeerCertificate() : null }));
    });
    req.on('error', reject);
    req.end();
  });
}
async function startServe(extra = []) {
  const here = dirname(fileURLToPath(import.meta.url));
  const child = spawn('python3', [join(here, 'serve.py'), '--dir', pageDir, '--port', '0', '--quiet', ...extra], { stdio: ['ignore', 'pipe', 'pipe'] });
  const url = await new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', d => { text += d; const m = /serving (https?:\/\/127\.0\.0\.1:\d+\/)/.exec(text); if (m) resolve(m[1]); });
    child.stderr.on('data', d => { text += d; });
    child.on('exit', code => reject(new Error(`serve.py ended (${code}): ${text}`)));
    setTimeout(() => reject(new Error('serve.py did not start: ' + text)), 30000);
  });
  return { url, stop: () => child.kill() };
}

async function servingTest() {
  const served = await startServe();
  try {
    const raw = readFileSync(join(pageDir, 'quadrace.wasm'));
    const cases = [
      { accept: 'gzip, deflate, br', coding: 'br', decode: brotliDecompressSync },
      { accept: 'gzip', coding: 'gzip', decode: gunzipSync },
      { accept: 'br;q=0, gzip;q=0.5', coding: 'gzip', decode: gunzipSync },
      { accept: '', coding: undefined, decode: b => b },
    ];
    for (const c of cases) {
      const r = await fetchRaw(served.url + 'quadrace.wasm', { 'Accept-Encoding': c.accept });
      const ok = r.status === 200 && r.headers['content-encoding'] === c.coding && r.headers['content-type'] === 'application/wasm' &&
                 r.headers.vary === 'Accept-Encoding' && /no-cache/.test(r.headers['cache-control'] || '') && c.decode(r.body).equals(raw);
      check(ok, `serve.py answers "Accept-Encoding: ${c.accept}" with ${c.coding || 'the plain file'}`,
            `${r.status} ${r.headers['content-type']} ${r.headers['content-encoding'] || 'identity'} ${r.body.length} bytes`);
    }
    const first = await fetchRaw(served.url, { 'Accept-Encoding': 'br' });
    const again = await fetchRaw(served.url, { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
    check(first.headers['content-type'] === 'text/html; charset=utf-8' && again.status === 304,
          'the page is HTML, and asked again with its tag it is not sent again', `${first.headers['content-type']}, then ${again.status}`);
    const outside = await fetchRaw(served.url + '../Makefile');
    const direct = await fetchRaw(served.url + 'quadrace.wasm.br');
    check(outside.status === 404 && direct.status === 404, 'nothing outside the page, and no compressed form by its own name',
          `${outside.status} ${direct.status}`);
    // A cold start at 4 Mbit/s with compression: the first menu frame and what was transferred.
    const sizes = { raw: raw.length, gz: statSync(join(pageDir, 'quadrace.wasm.gz')).size, br: statSync(join(pageDir, 'quadrace.wasm.br')).size };
    let transferred = 0;
    const tab = await openTab(served.url, { before: async t => {
      await t.send('Network.enable');
      await t.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8 });
      listeners.push(m => { if (m.method === 'Network.loadingFinished' && m.sessionId === t.sessionId) transferred += m.params.encodedDataLength; });
    } });
    console.log(`cold start at 4 Mbit/s (40 ms latency) with compression: ${tab.loadSeconds.toFixed(2)} s to the first menu frame, ` +
                `${(transferred / 1e6).toFixed(2)} MB transferred`);
    console.log(`wasm ${(sizes.raw / 1e6).toFixed(2)} MB raw, ${(sizes.gz / 1e6).toFixed(2)} MB gzip, ${(sizes.br / 1e6).toFixed(2)} MB brotli`);
    await tab.close();
  } finally {
    served.stop();
  }
  // HTTPS with a certificate made for this machine, outside the repository.
  const certDir = mkdtempSync(join(tmpdir(), 'quadrace-cert-'));
  const secure = await startServe(['--https', '--cert-dir', certDir, '--bind', '127.0.0.1']);
  try {
    const r = await fetchRaw(secure.url + 'quadrace.js', { 'Accept-Encoding': 'br' }, true);
    const names = r.peer && r.peer.subjectaltname || '';
    check(r.status === 200 && r.headers['content-encoding'] === 'br' && /IP Address:127\.0\.0\.1/.test(names),
          'HTTPS=1 serves over TLS with a certificate naming this machine', `${r.status} ${names}`);
  } finally {
    secure.stop();
    rmSync(certDir, { recursive: true, force: true });
  }
}

// The desktop build, for the links it makes and races.
const desktop = process.env.QUADRACE_BIN || 'build/quadrace';
async function ghostLinks() {
  const dir = mkdtempSync(join(tmpdir(), 'quadrace-ghost-'));
  try {
    writeFileSync(join(dir, 'race.qs'), 'set-string playername "Desk"\nset-int gameplaystart 1\nset-int LevelNumber 1\n' +
                  'set-int player 0\nload Race\nautopilot on\nwait-until-scene Ending 300\n');
    execFileSync(desktop, ['--script', join(dir, 'race.qs'), '--data-dir', join(dir, 'data')], { stdio: 'ignore' });
    execFileSync(desktop, ['--data-dir', join(dir, 'data'), '--export-ghost', '1', join(dir, 'ghost.txt')]);
    const fragment = readFileSync(join(dir, 'ghost.txt'), 'utf8').trim();
    check(fragment.startsWith('#ghost=') && fragment.length < 2000, 'the desktop build writes a ghost link of level 1',
          `${fragment.length} characters`);

    const tab = await openTab(base + fragment);
    await tab.waitFor(`Module.qrRunScript('expect-active GhostRider.bike true', false).includes('1 passed')`, 60,
                      'the ghost riding');
    await expectScript(tab, 'the page opens on the race of level 1 against the desktop\'s ghost, named and timed',
                       'expect-scene Race\nexpect-int LevelNumber 1\nexpect-field GhostRider.fromFriend true\n' +
                       'expect-text-prefix GhostRider.caption "Ghost: Desk  01:"');
    // A faster bike beats it; the results say so and offer a link back.
    const race = await play(tab, 'set-int gameplaystart 1\nset-int player 2\nload Race\nautopilot on\n' +
                            'wait-until-scene Ending 300\nframe 150\nexpect-active GhostShare.beatLabel true\n' +
                            'expect-text GhostShare.beatLabel "YOU BEAT Desk\'S GHOST"\nexpect-active GhostShare.shareButton true');
    check(race.failed === 0 && race.passed === 3, 'raced to the results, which say the ghost was beaten and offer Share',
          race.out.trim());
    await tap(tab, 'GhostShare.shareButton');
    const link = await tab.waitFor('Module.qrSharedLink', 10, 'the shared link');
    check(link.startsWith(base + '#ghost=') && link.length < 2000, '"Share" makes a link to the page with the run\'s ghost',
          `${link.length} characters`);
    // The page's link on the desktop.
    const report = JSON.parse(execFileSync(desktop, ['--headless', '--ghost', link, '--autoplay', '--report', '-']).toString());
    check(report.level === 1 && report.ghost && report.ghost.rode && report.ghost.name === '' && report.ghost.gap_seconds > 0,
          'the desktop build races the page\'s link, behind the faster ghost', JSON.stringify(report.ghost));
    // The same race on the desktop (the faster bike, the autopilot) keeps to the page's path.
    const same = JSON.parse(execFileSync(desktop, ['--headless', '--ghost', link, '--autoplay', '--vehicle', '2', '--report', '-']).toString());
    check(same.ghost.gap_seconds === 0 && same.ghost.farthest_metres <= 0.05,
          'the page\'s run replays on the desktop within 5 cm of the desktop\'s own run', JSON.stringify(same.ghost));
    await tab.close();

    const bad = await openTab(base + '#ghost=AAAA');
    await expectScript(tab === bad ? tab : bad, 'a damaged link opens the menu, with one line saying why',
                       'expect-scene Menu\nexpect-error "This ghost link cannot be raced: it is damaged"');
    await bad.close();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const tests = { scenario, touch: touchPlay, tilt, typing, budget, away, storage, unreadable, tabs, loading, offline, serving: servingTest,
                ghost: ghostLinks };
try {
  for (const [name, run] of Object.entries(tests)) {
    if (only.length && !only.includes(name)) continue;
    try { await run(); } catch (e) { check(false, name, e.message); }
  }
} finally {
  const ended = new Promise(r => chromium.once('exit', r));
  chromium.kill();
  await Promise.race([ended, sleep(10000)]);
  await sleep(500);
  server.close();
  // Chromium's helpers may still be writing as it goes; what is left is only a temporary folder.
  try { rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 }); } catch {}
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
