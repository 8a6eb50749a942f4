// The game's page in a real browser: headless Chromium with a phone's screen (780x360 CSS
// pixels, device pixel ratio 2, touch). Loads the page, taps to start, takes the daily reward,
// plants a carrot with touches, reloads and closes the tab and finds it still there, refuses a
// second tab, asks to turn the phone in portrait, maps the back gesture, starts offline, moves
// the save to another browser profile, and replays a recording saved in the page with the
// desktop program (GRANJA_NATIVE, else build/app/granja). Every wait is for a sign
// from the page or the game (its state, a label, a shown object, a finished save copy).
// Screenshots go to build/web-test/chromium/, the measured figures to build/web-test/.
//   node --test tests/web/          (after make web; GRANJA_CHROMIUM=PATH picks the browser)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { pageServer } from '../../scripts/web/serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = process.env.GRANJA_WEB_DIR || join(root, 'build/web');
const outDir = process.env.GRANJA_WEB_TEST_OUT || join(root, 'build/web-test');
const phone = { viewport: { width: 780, height: 360 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const figures = {};

function findChromium() {
  if (process.env.GRANJA_CHROMIUM) return process.env.GRANJA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set GRANJA_CHROMIUM)');
}

let server, served, answers, browser, url;

before(async () => {
  mkdirSync(join(outDir, 'chromium'), { recursive: true });
  ({ server, served, answers } = pageServer(webDir));
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    // No network but the page's own server; WebGL through the software rasteriser.
    args: ['--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--use-angle=swiftshader',
           '--enable-unsafe-swiftshader'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  writeFileSync(join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('browser figures: ' + JSON.stringify(figures));
});

const shot = (page, name) => page.screenshot({ path: join(outDir, 'chromium', name) });

// Opens the page and waits until it is ready for the tap, or refused, or failed; with
// `cpuSlowdown`, the page's processor runs that many times slower (DevTools' CPU throttle).
async function open(context, { expect = 'listo', cpuSlowdown = 1 } = {}) {
  const page = await context.newPage();
  if (cpuSlowdown !== 1) {
    const devtools = await context.newCDPSession(page);
    await devtools.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
  }
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
  page.logs = logs;
  await page.goto(url);
  await page.waitForFunction(() => window.granjaPage && ['listo', 'ocupada', 'fallo'].includes(window.granjaPage.state));
  const state = await page.evaluate(() => window.granjaPage.state);
  assert.equal(state, expect, 'page state; its log:\n' + logs.join('\n'));
  return page;
}

const ask = (page, fn, ...args) => page.evaluate(([f, a]) => {
  const types = a.map((v) => (typeof v === 'number' ? 'number' : 'string'));
  return JSON.parse(Module.ccall(f, 'string', types, a));
}, [fn, args]);

// Touches the game at a point given in the game's screen pixels.
async function touch(page, point) {
  assert.ok(point, 'nothing to touch there');
  const ratio = await page.evaluate(() => { const c = document.getElementById('canvas'); return c.width / c.clientWidth; });
  await page.touchscreen.tap(point.x / ratio, point.y / ratio);
}
const touchNamed = async (page, name) => touch(page, await ask(page, 'granja_probe_point', name));

async function framesPass(page, n) {
  const start = await page.evaluate(() => window.granjaPage.framesDone);
  await page.waitForFunction(([s, k]) => window.granjaPage.framesDone >= s + k, [start, n]);
}
// Shown, or else hidden or gone (a crop's sign goes with the need it shows).
async function waitShown(page, name, shown = true) {
  await page.waitForFunction(([n, s]) => (JSON.parse(Module.ccall('granja_probe_shown', 'string', ['string'], [n])) === true) === s, [name, shown]);
}
// A label's words, read as a player reads them: the lines a long text is broken into read as one.
async function waitLabel(page, name, text) {
  await page.waitForFunction(
    ([n, t]) => JSON.parse(Module.ccall('granja_probe_label', 'string', ['string'], [n])).replace(/\n/g, ' ') === t,
    [name, text]);
}
async function start(page) {
  await page.touchscreen.tap(390, 180);  // "Toca para empezar" covers the page
  await page.waitForFunction(() => window.granjaPage.state === 'jugando');
  await framesPass(page, 2);
}
// A new day's first start offers the daily reward: take it ($100) and close the screen.
async function claimDailyReward(page) {
  await waitShown(page, 'PantallaRacha');
  await touchNamed(page, 'BotonRacha1');
  await waitLabel(page, 'TextoMonedas', '$600');
  await touchNamed(page, 'BotonCerrarRacha');
  await waitShown(page, 'PantallaRacha', false);
}
async function savedSince(page, syncs) {
  await page.waitForFunction((s) => window.granjaPage.syncs > s && !window.granjaPage.syncing, syncs);
}

let context;
const exported = join(outDir, 'granja-exportada.db');

test('the page is small enough for a phone on a slow network', () => {
  const sizes = {};
  let gzip = 0;
  for (const f of ['index.html', 'granja-page.js', 'granja-page.css', 'granja.js', 'granja.wasm', 'granja.data', 'sw.js', 'manifest.webmanifest']) {
    const bytes = readFileSync(join(webDir, f));
    sizes[f] = bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
  }
  figures.wasmBytes = sizes['granja.wasm'];
  figures.gzipBytes = gzip;
  assert.ok(sizes['granja.wasm'] <= 4 * 1024 * 1024, `the wasm is ${sizes['granja.wasm']} bytes`);
  assert.ok(gzip <= 3 * 1024 * 1024, `the page is ${gzip} bytes gzipped`);
  assert.ok(statSync(join(webDir, 'icons/granja-512.png')).size > 0);
});

const sentSoFar = () => [...served.values()].reduce((a, b) => a + b, 0);
const answersSoFar = () => new Map([...answers].map(([path, a]) => [path, { ...a }]));

test('a phone plays the farm: tap to start, plant a carrot, reload and close, the carrot stays', async (t) => {
  context = await browser.newContext(phone);
  const sentBefore = sentSoFar();
  const answersBefore = answersSoFar();
  const page = await open(context);
  figures.firstFrameMs = Math.round(await page.evaluate(() => window.granjaPage.timings.firstFrame));
  // What the page itself fetched to its first frame, as the network sent it (gzipped).
  figures.transferredBytes = await page.evaluate(() => [...performance.getEntriesByType('navigation'),
    ...performance.getEntriesByType('resource')].reduce((sum, e) => sum + e.transferSize, 0));
  assert.ok(figures.transferredBytes <= 3 * 1024 * 1024, `the page took ${figures.transferredBytes} bytes to start`);
  // The whole first visit, the offline copy included: every file crosses the network once.
  await page.evaluate(() => navigator.serviceWorker.ready);
  figures.firstVisitBytes = sentSoFar() - sentBefore;
  for (const [path, a] of answers) {
    const full = a.full - (answersBefore.get(path)?.full || 0);
    assert.ok(full <= 1, `${path} was sent whole ${full} times in the first visit`);
  }
  assert.ok(figures.firstVisitBytes <= figures.transferredBytes * 1.2,
            `the first visit sent ${figures.firstVisitBytes} bytes, the page needed ${figures.transferredBytes}`);
  const canvas = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height, c.clientWidth, c.clientHeight]; });
  assert.deepEqual(canvas, [1560, 720, 780, 360], 'the canvas fills the screen at twice the CSS pixels');
  await shot(page, '01-toca-para-empezar.png');

  await t.test('the page lets nothing scroll, zoom, select or open a menu', async () => {
    const style = await page.evaluate(() => {
      const s = getComputedStyle(document.body);
      return [s.touchAction, s.userSelect || s.webkitUserSelect, s.overflow, document.getElementById('girar').checkVisibility()];
    });
    assert.deepEqual(style, ['none', 'none', 'hidden', false]);
  });

  await start(page);
  await waitLabel(page, 'TextoMonedas', '$500');
  await claimDailyReward(page);
  const syncsBefore = await page.evaluate(() => window.granjaPage.syncs);

  await touch(page, await ask(page, 'granja_probe_cell', 'MapaParcelas', -2, -2));
  await waitShown(page, 'PanelPlantarOFertilizar');
  await shot(page, '02-panel-de-parcela.png');
  await touchNamed(page, 'BotonPlantar');
  await waitShown(page, 'SeleccionadorSemilla');
  await touchNamed(page, 'BotonZanahoria');
  await framesPass(page, 3);
  await shot(page, '03-zanahoria-elegida.png');
  await touchNamed(page, 'BotonConfirmarPlantar');
  await waitLabel(page, 'TextoMonedas', '$590');
  const carrot = await ask(page, 'granja_probe_tile', 'MapaCultivos', -2, -2);
  assert.notEqual(carrot, '', 'a crop stands on the plot');
  await savedSince(page, syncsBefore);
  await framesPass(page, 5);
  await shot(page, '04-zanahoria-plantada.png');

  // A steady farm frame: the work of the last 120 frames in the browser, and how often they
  // came (the browser's animation frames, not a loop of our own).
  const before = await page.evaluate(() => [window.granjaPage.framesDone, performance.now()]);
  await framesPass(page, 120);
  const afterFrames = await page.evaluate(() => [window.granjaPage.framesDone, performance.now()]);
  figures.framesPerSecond = Math.round((afterFrames[0] - before[0]) / ((afterFrames[1] - before[1]) / 1000));
  const times = (await page.evaluate(() => window.granjaPage.frameTimes.slice(-120))).sort((a, b) => a - b);
  figures.steadyFrameMedianMs = Number(times[Math.floor(times.length / 2)].toFixed(2));
  figures.steadyFrameP90Ms = Number(times[Math.floor(times.length * 0.9)].toFixed(2));

  await t.test('the back gesture is the game\'s back key: it pauses the farm', async () => {
    await page.goBack();
    await waitShown(page, 'PantallaPausa');
    await shot(page, '05-pausa-con-el-gesto-atras.png');
    assert.equal(await page.evaluate(() => window.granjaPage.state), 'jugando', 'the page stays');
    // "Exportar partida" downloads the whole save as one SQLite file.
    const download = page.waitForEvent('download');
    await touchNamed(page, 'BotonExportarPartida');
    const file = await download;
    assert.match(file.suggestedFilename(), /^granja-partida-\d{4}-\d{2}-\d{2}\.db$/);
    await file.saveAs(exported);
    assert.equal(readFileSync(exported).subarray(0, 15).toString(), 'SQLite format 3');
    await waitLabel(page, 'TextoPartidaArchivo', 'Partida exportada: ' + file.suggestedFilename());
    await touchNamed(page, 'BotonContinuar');
    await waitShown(page, 'PantallaPausa', false);
  });

  await t.test('a second tab is refused while this one holds the save', async () => {
    const second = await open(context, { expect: 'ocupada' });
    assert.ok(await second.locator('#ocupada').isVisible());
    await shot(second, '06-segunda-pestana.png');
    await second.close();
  });

  await t.test('a page that loses the focus but stays in view goes on drawing', async () => {
    // The desktop window waits 250 ms in each frame while out of focus; in a page that wait
    // cannot be woken and would hold every frame (the whole page) for all of it.
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    const start = await page.evaluate(() => window.granjaPage.framesDone);
    await framesPass(page, 5);
    const times = await page.evaluate((s) => window.granjaPage.frameTimes.slice(-(window.granjaPage.framesDone - s)), start);
    assert.ok(Math.min(...times) < 250, `every frame took 250 ms or more: ${times.join(', ')}`);
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
  });

  await t.test('a hidden tab stops the frames and copies the save; shown again, the farm goes on', async () => {
    const setVisibility = (state) => page.evaluate((v) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => v });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    const syncs = await page.evaluate(() => window.granjaPage.syncs);
    await setVisibility('hidden');
    assert.equal(await page.evaluate(() => Browser.mainLoop.scheduler), null, 'no frame is scheduled');
    await savedSince(page, syncs);
    await setVisibility('visible');
    await framesPass(page, 3);
  });

  await page.reload();
  await page.waitForFunction(() => window.granjaPage && window.granjaPage.state === 'listo');
  await start(page);
  assert.equal(await ask(page, 'granja_probe_tile', 'MapaCultivos', -2, -2), carrot, 'after a reload');
  await waitLabel(page, 'TextoMonedas', '$590');
  await shot(page, '07-despues-de-recargar.png');

  await page.close();
  const again = await open(context);
  await start(again);
  assert.equal(await ask(again, 'granja_probe_tile', 'MapaCultivos', -2, -2), carrot, 'after the tab was closed');

  await t.test('once loaded, the game starts without the network', async () => {
    await again.evaluate(() => navigator.serviceWorker.ready);
    await again.waitForFunction(() => navigator.serviceWorker.controller !== null || (location.reload(), false), null, { polling: 500 }).catch(() => {});
    await context.setOffline(true);
    await again.reload();
    await again.waitForFunction(() => window.granjaPage && window.granjaPage.state === 'listo');
    await start(again);
    assert.equal(await ask(again, 'granja_probe_tile', 'MapaCultivos', -2, -2), carrot);
    await shot(again, '08-sin-red.png');
    await context.setOffline(false);
  });
  await context.close();
});

test('the first frame, cold, on this machine and on a processor four times slower', async () => {
  // Fresh profiles: nothing cached, no offline copy. The slow one is DevTools' CPU throttle, as
  // a mid-range phone; the times are figures, not limits (they follow the machine's load).
  for (const [slowdown, figure] of [[1, 'firstFrameColdMs'], [4, 'firstFrameMs4xCpu']]) {
    const cold = await browser.newContext(phone);
    const page = await open(cold, { cpuSlowdown: slowdown });
    figures[figure] = Math.round(await page.evaluate(() => window.granjaPage.timings.firstFrame));
    await cold.close();
  }
});

test('in portrait the page asks to turn the phone', async () => {
  const portrait = await browser.newContext({ ...phone, viewport: { width: 360, height: 780 } });
  const page = await open(portrait);
  assert.ok(await page.locator('#girar').isVisible());
  assert.match(await page.locator('#girar').innerText(), /Gira el teléfono/);
  await shot(page, '09-vertical-gira-el-telefono.png');
  await portrait.close();
});

test('a save exported from one browser is imported into another, after the check and a yes', async () => {
  const other = await browser.newContext(phone);
  const page = await open(other);
  await start(page);
  await waitLabel(page, 'TextoMonedas', '$500');
  await claimDailyReward(page);
  assert.equal(await ask(page, 'granja_probe_tile', 'MapaCultivos', -2, -2), '', 'a new farm');

  const importFile = async (path) => {
    await page.goBack();
    await waitShown(page, 'PantallaPausa');
    const chooser = page.waitForEvent('filechooser');
    await touchNamed(page, 'BotonImportarPartida');
    await (await chooser).setFiles(path);
  };

  // A file that is no save is refused with a message in Spanish, and nothing is asked.
  const notASave = join(outDir, 'no-es-una-partida.db');
  writeFileSync(notASave, 'esto no es una partida\n');
  await importFile(notASave);
  await waitLabel(page, 'TextoPartidaArchivo', 'Ese archivo no sirve: no es un archivo de partida.');
  assert.equal(await page.locator('#confirmar').isVisible(), false);
  assert.equal(await page.evaluate(() => FS.analyzePath('/tmp/partida-elegida.db').exists), false,
               'the refused file stays in memory');
  await shot(page, '10-importar-archivo-rechazado.png');
  await touchNamed(page, 'BotonContinuar');
  await waitShown(page, 'PantallaPausa', false);

  // One larger than a save can be is refused by its size, never read into the page's memory;
  // the question that follows clears the last answer first.
  const tooLarge = join(outDir, 'demasiado-grande.db');
  writeFileSync(tooLarge, Buffer.alloc((16 << 20) + 1));
  await importFile(tooLarge);
  await waitLabel(page, 'TextoPartidaArchivo',
                  'Ese archivo no sirve: es demasiado grande para ser una partida (17 MB; una partida no pasa de 16 MB).');
  assert.equal(await page.evaluate(() => FS.analyzePath('/tmp/partida-elegida.db').exists), false);
  await touchNamed(page, 'BotonImportarPartida');
  await waitLabel(page, 'TextoPartidaArchivo', '');
  await touchNamed(page, 'BotonContinuar');
  await waitShown(page, 'PantallaPausa', false);

  await importFile(exported);
  await page.locator('#confirmar').waitFor({ state: 'visible' });
  await shot(page, '11-importar-confirmacion.png');
  const reloaded = page.waitForEvent('load');
  await page.locator('#confirmar-si').tap();
  await reloaded;
  await page.waitForFunction(() => window.granjaPage && window.granjaPage.state === 'listo');
  await start(page);
  assert.notEqual(await ask(page, 'granja_probe_tile', 'MapaCultivos', -2, -2), '', 'the imported carrot');
  await waitLabel(page, 'TextoMonedas', '$590');
  await shot(page, '12-partida-importada.png');

  // The farm the import replaced comes back from the pause screen.
  await page.goBack();
  await waitShown(page, 'PantallaPausa');
  await touchNamed(page, 'BotonPartidaAntesDeImportar');
  await waitShown(page, 'ConfirmarRestaurarImportada');
  await touchNamed(page, 'BotonConfirmarRestaurarImportada');
  await waitLabel(page, 'TextoMonedas', '$600');
  assert.equal(await ask(page, 'granja_probe_tile', 'MapaCultivos', -2, -2), '', 'the farm from before the import');
  await shot(page, '13-partida-antes-de-importar.png');
  await other.close();
});

// Phones draw at their own pixel ratio (up to 3): the canvas has one pixel per screen pixel, so
// the pixel art and the texts are as sharp at 2.6 and 3 as at 2. The screenshots at each size
// are for a person to compare (build/web-test/nitidez-*.png, pausa-*.png).
const keepItText = 'El navegador puede borrar esta partida. Para no perderla, guarda una copia con «Exportar partida».';
const phoneScreens = [
  { name: '780x360-x2', width: 780, height: 360, ratio: 2 },
  { name: '844x390-x3', width: 844, height: 390, ratio: 3 },
  { name: '915x412-x2.6', width: 915, height: 412, ratio: 2.6 },
];
for (const s of phoneScreens) {
  test(`at ${s.name} the canvas has a pixel for every pixel of the screen`, async () => {
    const context = await browser.newContext({ ...phone, viewport: { width: s.width, height: s.height }, deviceScaleFactor: s.ratio });
    const page = await open(context);
    const canvas = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height, c.clientWidth, c.clientHeight, getComputedStyle(c).imageRendering]; });
    assert.deepEqual(canvas.slice(2, 4), [s.width, s.height], 'the canvas fills the screen');
    assert.ok(Math.abs(canvas[0] - s.width * s.ratio) <= 1 && Math.abs(canvas[1] - s.height * s.ratio) <= 1,
              `the canvas is ${canvas[0]}x${canvas[1]} pixels on a screen of ${s.width * s.ratio}x${s.height * s.ratio}`);
    assert.equal(canvas[4], 'pixelated', 'any scaling left is by whole pixels');
    await start(page);
    await waitShown(page, 'PantallaRacha');
    await page.screenshot({ path: join(outDir, `nitidez-${s.name}.png`) });
    await touchNamed(page, 'BotonRacha1');
    await waitLabel(page, 'TextoMonedas', '$600');
    await framesPass(page, 2);
    await page.screenshot({ path: join(outDir, `racha-reclamada-${s.name}.png`) });
    assert.equal(await ask(page, 'granja_probe_shown', 'PrimerosPasos'), false, 'the guide waits for the reward screen');
    await touchNamed(page, 'BotonCerrarRacha');
    await waitShown(page, 'PantallaRacha', false);
    await waitShown(page, 'PrimerosPasos');
    await page.goBack();
    await waitShown(page, 'PantallaPausa');
    // Unless the browser promised to keep the save, the pause screen says how to keep it.
    await page.waitForFunction(() => window.granjaPage.storageKept !== -1);
    const kept = await page.evaluate(() => window.granjaPage.storageKept);
    figures.storageKept = kept === 1;
    // The note is broken into lines, whose breaks the probe leaves out: compared without spaces.
    await page.waitForFunction((t) => (JSON.parse(Module.ccall('granja_probe_label', 'string', ['string'], ['TextoGuardadoNavegador'])) || '')
      .replace(/\s/g, '') === t.replace(/\s/g, ''), kept === 1 ? '' : keepItText);
    await framesPass(page, 2);
    await page.screenshot({ path: join(outDir, `pausa-${s.name}.png`) });
    await context.close();
  });
}

test('log lines reach the console at their own level, and a repeated one once', async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push({ type: m.type(), text: m.text() }));
  // The sign that the repeats were counted: the line that says how many came.
  const counted = page.waitForEvent('console', { predicate: (m) => /Accedido a Parcenla \(\d+ veces más\)$/.test(m.text()) });
  await page.goto(url);
  await page.waitForFunction(() => window.granjaPage && window.granjaPage.state === 'listo');
  await start(page);
  await framesPass(page, 30);
  await counted;
  const atLevel = (prefix) => lines.filter((l) => l.text.startsWith(prefix));
  assert.ok(atLevel('[info]').length > 0, 'the game logs info lines');
  assert.deepEqual(atLevel('[info]').filter((l) => l.type !== 'info').map((l) => l.type + ': ' + l.text), []);
  assert.deepEqual(atLevel('[warn]').filter((l) => l.type !== 'warning').map((l) => l.type + ': ' + l.text), []);
  // Said once and counted after: a few lines however long the start takes, never one a plot.
  const plots = lines.filter((l) => l.text.includes('Accedido a Parcenla'));
  assert.ok(plots.length >= 1 && plots.length <= 4, `"Accedido a Parcenla" came ${plots.length} times:\n` + plots.map((l) => l.text).join('\n'));
  figures.consoleLinesColdStart = lines.length;
  await context.close();
});

test('a refused second tab offers to play there once the first one closes', async () => {
  const context = await browser.newContext(phone);
  const first = await open(context);
  const second = await open(context, { expect: 'ocupada' });
  assert.equal(await second.locator('#jugar-aqui').isVisible(), false, 'nothing to take over yet');
  await first.close();
  await second.waitForFunction(() => window.granjaPage.state === 'libre');
  await second.locator('#jugar-aqui').waitFor({ state: 'visible' });
  await second.screenshot({ path: join(outDir, '14-segunda-pestana-libre.png') });
  await second.locator('#jugar-aqui').tap();
  await second.waitForFunction(() => window.granjaPage.state === 'listo');
  await start(second);
  await waitLabel(second, 'TextoMonedas', '$500');
  await context.close();
});

test('a new build is offered on the first reload and taken on a tap', async () => {
  // A copy of the page of its own, so that its build can change under the browser.
  const { cpSync, mkdtempSync, rmSync } = await import('node:fs');
  const { tmpdir } = await import('node:os');
  const copy = mkdtempSync(join(tmpdir(), 'granja-web-'));
  cpSync(webDir, copy, { recursive: true });
  const own = pageServer(copy);
  await new Promise((ok) => own.server.listen(0, '127.0.0.1', ok));
  const ownUrl = `http://127.0.0.1:${own.server.address().port}/`;
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    await page.goto(ownUrl);
    await page.waitForFunction(() => window.granjaPage && window.granjaPage.state === 'listo');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForFunction(() => window.granjaPage && window.granjaPage.state === 'listo' && navigator.serviceWorker.controller);
    assert.equal(await page.locator('#version-nueva').isVisible(), false, 'the same build: nothing to offer');

    // The next build: another page and another worker.
    const index = join(copy, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<title>Granja</title>', '<title>Granja</title><meta name="granja-prueba" content="nueva">'));
    const worker = join(copy, 'sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const CACHE = 'granja-[^']*'/, "const CACHE = 'granja-nueva'"));
    await page.reload();
    await page.waitForFunction(() => window.granjaPage && window.granjaPage.state === 'listo');
    await page.locator('#version-nueva').waitFor({ state: 'visible' });
    await page.screenshot({ path: join(outDir, '15-version-nueva.png') });
    const reloaded = page.waitForEvent('load');
    await page.locator('#actualizar').tap();
    await reloaded;
    await page.waitForFunction(() => window.granjaPage && window.granjaPage.state === 'listo');
    assert.equal(await page.evaluate(() => document.querySelector('meta[name="granja-prueba"]')?.content), 'nueva');
    assert.deepEqual(await page.evaluate(() => caches.keys()), ['granja-nueva'], 'the old build\'s copy is gone');
  } finally {
    await context.close();
    own.server.close();
    rmSync(copy, { recursive: true, force: true });
  }
});

// The browser records every game; "Guardar grabación" downloads it. The native headless driver
// replays it (build/app/granja, or GRANJA_NATIVE) and must end in the store the page had when
// the recording was saved: the page's export, taken just after, is that store.
const nativeGranja = process.env.GRANJA_NATIVE || join(root, 'build/app/granja');
const playedCollections = ['Player', 'Parcela', 'Animal', 'Mision'];
// Every document of each collection, in the order of their keys.
function documents(dbFile) {
  const out = {};
  for (const c of playedCollections) {
    out[c] = execFileSync('sqlite3', ['-readonly', dbFile, `select * from "${c}" order by 1`], { encoding: 'utf8' });
  }
  return out;
}

test('a recording saved in the browser replays natively to the same store', async () => {
  const { mkdtempSync, rmSync } = await import('node:fs');
  const { tmpdir } = await import('node:os');
  assert.ok(statSync(nativeGranja).isFile(), `the native ${nativeGranja} is built first (make test-web builds it)`);
  const context = await browser.newContext(phone);
  const work = mkdtempSync(join(tmpdir(), 'granja-grabacion-'));
  try {
    const page = await open(context);
    await start(page);
    await waitLabel(page, 'TextoMonedas', '$500');
    await claimDailyReward(page);
    const plot = async () => touch(page, await ask(page, 'granja_probe_cell', 'MapaParcelas', -2, -2));
    await plot();
    await waitShown(page, 'PanelPlantarOFertilizar');
    await touchNamed(page, 'BotonPlantar');
    await waitShown(page, 'SeleccionadorSemilla');
    await touchNamed(page, 'BotonZanahoria');
    await framesPass(page, 2);
    await touchNamed(page, 'BotonConfirmarPlantar');
    await waitLabel(page, 'TextoMonedas', '$590');
    // Watered each of the three times the carrot asks (5 water each), then harvested ripe.
    for (const water of ['195', '190', '185']) {
      await waitShown(page, 'SenalAgua');
      await plot();
      await waitLabel(page, 'TextoAgua', water);
      await waitShown(page, 'SenalAgua', false);
    }
    await waitShown(page, 'SenalCosecha');
    await plot();
    await waitLabel(page, 'TextoMonedas', '$615');

    await page.goBack();
    await waitShown(page, 'PantallaPausa');
    const recorded = page.waitForEvent('download');
    await touchNamed(page, 'BotonGuardarGrabacion');
    const recording = await recorded;
    assert.equal(recording.suggestedFilename(), 'partida.rec');
    const recFile = join(outDir, 'partida.rec');
    await recording.saveAs(recFile);
    await waitLabel(page, 'TextoGrabacion', 'Grabación guardada.');
    await framesPass(page, 2);
    await shot(page, '16-grabacion-guardada.png');
    // The store as it was when the recording ended: nothing is saved on the pause screen.
    const exportedNow = page.waitForEvent('download');
    await touchNamed(page, 'BotonExportarPartida');
    const pageSave = join(outDir, 'partida-al-grabar.db');
    await (await exportedNow).saveAs(pageSave);

    const text = readFileSync(recFile, 'utf8');
    assert.match(text.split('\n', 1)[0], /^recording granja \S+ format 1 seed \d+ date \d{4}-\d{2}-\d{2} size 1560x720 .*platform web/);
    assert.match(text, /\nend \d+ [0-9a-f]{16}\n$/, 'the recording is complete: it closes with an end line');

    const replayDir = join(work, 'repeticion');
    const replayed = join(work, 'repeticion.db');
    execFileSync(nativeGranja, ['--headless', '--replay', recFile, '--data-dir', replayDir], { stdio: 'pipe' });
    execFileSync(nativeGranja, ['--export-save', replayed, '--data-dir', replayDir], { stdio: 'pipe' });
    assert.deepEqual(documents(replayed), documents(pageSave), 'the replay ends in the store the page had');
  } finally {
    await context.close();
    rmSync(work, { recursive: true, force: true });
  }
});
