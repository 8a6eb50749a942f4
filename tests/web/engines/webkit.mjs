// WebKit as every iPhone browser runs it: WebKitGTK's MiniBrowser through WebKitWebDriver,
// spoken to in plain W3C WebDriver over HTTP. WebKitGTK draws into a window, so the browser gets
// a virtual X display of its own (Xvfb), at scale 2 (GDK_SCALE) for a phone's pixel ratio.
// Its driver sends touch actions as a mouse on Linux (touch is simulated on iOS only), so taps
// here are pointer taps.
import { spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';

export const name = 'webkit';
export const input = 'pointer';

const wait = 120000;  // a loaded 2-core machine; every wait is for a sign and ends as it comes
const miniBrowser = process.env.GRANJA_WEBKIT_BROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const viewport = { width: 780, height: 360 };
const scale = 2;  // GDK_SCALE: the pixel ratio, fixed for the browser's whole run

function freePort() {
  return new Promise((ok, fail) => {
    const s = createServer().listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => ok(port)); });
    s.on('error', fail);
  });
}

// A virtual X display; Xvfb writes its number on the given descriptor once it is ready.
function startDisplay() {
  return new Promise((ok, fail) => {
    // Room for the largest phone checked (915x412 at scale 2) with the window's tool bar.
    const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '2400x1200x24', '-nolisten', 'tcp'],
                    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let said = '', err = '';
    x.stderr.on('data', (d) => { err += d; });
    x.stdio[3].on('data', (d) => {
      said += d;
      if (said.includes('\n')) ok({ process: x, display: ':' + said.trim() });
    });
    x.on('error', fail);
    x.on('exit', (code) => fail(new Error(`Xvfb ended (${code}) before it was ready: ${err}`)));
  });
}

async function startDriver(env) {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', ['--port=' + port], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let err = '';
  driver.stderr.on('data', (d) => { err += d; });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const r = await fetch(base + path, {
      method, headers: { 'content-type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await r.json();
    if (value && value.error) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  };
  // The driver answers its status once it listens.
  for (;;) {
    if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended (${driver.exitCode}): ${err}`);
    try { await call('GET', '/status'); break; } catch { await new Promise((ok) => setTimeout(ok, 50)); }
  }
  return { driver, call };
}

export async function launch({ downloads }) {
  mkdirSync(downloads, { recursive: true });
  const x = await startDisplay();
  // Downloads land in the XDG download folder, here a folder of the test's own.
  const home = downloads + '-home';
  mkdirSync(home + '/.config', { recursive: true });
  writeFileSync(home + '/.config/user-dirs.dirs', `XDG_DOWNLOAD_DIR="${downloads}"\n`);
  const env = { ...process.env, DISPLAY: x.display, GDK_SCALE: String(scale), HOME: home, XDG_CONFIG_HOME: home + '/.config' };
  const { driver, call } = await startDriver(env);
  const session = await call('POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } } },
  });
  const s = '/session/' + session.sessionId;
  const stop = async () => {
    await call('DELETE', s).catch(() => {});
    driver.kill();
    x.process.kill();
  };
  try {
    await call('POST', s + '/timeouts', { script: wait, pageLoad: wait });
    const page = tab(call, s);
    await page.resize(viewport.width, viewport.height);
    return {
      version: 'WebKitGTK ' + session.capabilities.browserVersion,
      async open(url) {
        await call('POST', s + '/url', { url });
        return page;
      },
      close: stop,
    };
  } catch (e) {
    await stop();
    throw e;
  }
}

// The page's side of a call: the function's source and JSON arguments, answered as JSON; a
// thrown error comes back as { error }.
const remote = `const done = arguments[arguments.length - 1];
const [source, args] = arguments;
Promise.resolve().then(() => (0, eval)('(' + source + ')')(...args))
  .then((value) => done({ value }), (e) => done({ error: String((e && e.stack) || e) }));`;

function tab(call, s) {
  // The window holds a tool bar: set it to the page's size, then grow it by what the bar takes.
  const resize = async (width, height) => {
    await call('POST', s + '/window/rect', { width, height });
    const [w, h] = await evaluate(() => [innerWidth, innerHeight]);
    await call('POST', s + '/window/rect', { width: 2 * width - w, height: 2 * height - h });
  };
  const evaluate = async (fn, ...args) => {
    const r = await call('POST', s + '/execute/async', { script: remote, args: [fn.toString(), args] });
    if (r && r.error) throw new Error('in the page: ' + r.error);
    return r ? r.value : undefined;
  };
  return {
    logs: [],
    evaluate,
    // Asks again every 50 ms until the page answers yes.
    async waitFor(fn, ...args) {
      const end = Date.now() + wait;
      for (;;) {
        if (await evaluate(fn, ...args)) return;
        if (Date.now() > end) throw new Error(`waited ${wait / 1000} s for ${fn}`);
        await new Promise((ok) => setTimeout(ok, 50));
      }
    },
    tap: (x, y) => call('POST', s + '/actions', {
      actions: [{
        type: 'pointer', id: 'finger', parameters: { pointerType: 'mouse' },
        actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
                  { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
      }],
    }),
    reload: () => call('POST', s + '/refresh', {}),
    // Another phone's screen; the pixel ratio stays the run's (GDK_SCALE), whatever is asked.
    resize: (width, height) => resize(width, height),
    async screenshot(path) {
      writeFileSync(path, Buffer.from(await call('GET', s + '/screenshot'), 'base64'));
    },
    close: async () => {},
  };
}
