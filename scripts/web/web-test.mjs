// `make web-test`: the page in headless Chromium, played three ways. Each check prints a line;
// the last line is "N passed, M failed" and the exit status is 1 when one failed.
//   scenario: a scenario script in the page (a race on level 1 by the autopilot to the results),
//             then a reload that finds the coins it saved;
//   touch:    real touch events through the first launch, the shop, the level list and a race
//             steered with the touch buttons;
//   tilt:     device motion steers the bike in the tilt layout.
// Run with node --experimental-websocket; PAGE_DIR is the built page.
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';

const pageDir = process.env.PAGE_DIR || 'build-web/page';
const only = process.argv.slice(2);
let passed = 0, failed = 0;
function check(ok, what, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  return ok;
}

// The page over http on 127.0.0.1.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = join(pageDir, path.endsWith('/') ? path + 'index.html' : path);
  try {
    statSync(file);
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    res.end(readFileSync(file));
  } catch {
    res.writeHead(404);
    res.end();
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

// A tab in a fresh browser context (its own storage), sized as a landscape phone or a window.
async function openTab(url, { width = 1280, height = 720, mobile = false } = {}) {
  const { browserContextId } = await send('Target.createBrowserContext');
  const { targetId } = await send('Target.createTarget', { url: 'about:blank', browserContextId });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const tab = {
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
    close: () => send('Target.closeTarget', { targetId }).then(() => send('Target.disposeBrowserContext', { browserContextId })),
  };
  listeners.push(m => {
    if (m.sessionId !== sessionId) return;
    if (m.method === 'Runtime.consoleAPICalled') tab.logs.push(m.params.args.map(a => a.value ?? a.description).join(' '));
    if (m.method === 'Runtime.exceptionThrown') tab.logs.push('exception: ' + (m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text));
  });
  await tab.send('Runtime.enable');
  await tab.send('Page.enable');
  await tab.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile });
  if (mobile) await tab.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const started = Date.now();
  await tab.send('Page.navigate', { url });
  try {
    await tab.waitFor('window.Module && Module.qrFirstFrameAt', 120, 'the first frame');
  } catch (e) {
    throw new Error(e.message + '; the page said:\n  ' + tab.logs.slice(-15).join('\n  '));
  }
  tab.loadSeconds = (Date.now() - started) / 1000;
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
  const tab = await openTab(base, { width: 960, height: 540, mobile: true });
  await expectScript(tab, 'first launch shows the language and settings screens',
                     'expect-scene Menu\nexpect-active MenuScreen.LanguageScr true\nexpect-active MenuScreen.SettingScr true');
  await tap(tab, 'MenuControls.LanguageCloseBtn');
  await tap(tab, 'MenuControls.SettingsCloseBtn');
  await expectScript(tab, 'tapping them away shows the main menu',
                     'expect-active MenuScreen.LanguageScr false\nexpect-active MenuScreen.SettingScr false\nexpect-active MenuScreen.MenuScr true');
  // The shop: the next bike, which costs more than the player has.
  await tap(tab, 'MenuControls.NextBtn');
  await expectScript(tab, 'the shop shows the second bike for sale',
                     'expect-field MenuScreen.selectedIndex 1\nexpect-active MenuScreen.BuyBtn true\nexpect-active MenuScreen.Quads[1] true');
  await tap(tab, 'MenuControls.PreviousBtn');
  await expectScript(tab, 'and back to the first', 'expect-field MenuScreen.selectedIndex 0\nexpect-active MenuScreen.SelectBtn true');
  await tap(tab, 'MenuControls.LevelsBtn');
  await expectScript(tab, 'the level list opens', 'expect-active MenuScreen.LevelScr true');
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
  await tab.close();
}

async function tilt() {
  const tab = await openTab(base, { width: 960, height: 540, mobile: true });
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
  console.log(`race at 960x540 in headless Chromium (SwiftShader): ${Number(ms).toFixed(1)} ms per frame in the game, ` +
              `${interval.toFixed(1)} ms between frames`);
  await tab.close();
}

const tests = { scenario, touch: touchPlay, tilt };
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
