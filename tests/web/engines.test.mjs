// The game's page in the other two engines phones use: Firefox (headless, WebDriver BiDi) and
// WebKit (WebKitGTK under its own virtual display, W3C WebDriver), each with a phone's screen of
// 780x360 CSS pixels at ratio 2. One shared game in each: tap to start, take the daily reward,
// plant a carrot, water it three times and harvest it, reload and find the farm as it was, pause
// and export the save; then the same page is turned into the other phones' screens (844x390 at
// ratio 3, 915x412 at 2.6, where the engine's driver sets the ratio), the farm and the pause
// screen pictured at each. Taps are touches where the engine's driver sends touch, pointer taps
// otherwise (tests/web/engines/*.mjs says which). Every wait is for a sign from the page or the
// game. Screenshots and figures go to build/web-test/<engine>/. Chromium's longer game is
// farm-page.test.mjs.
//   node --test tests/web/engines.test.mjs     (after make web; GRANJA_ENGINES=webkit for one engine)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { pageServer } from '../../scripts/web/serve.mjs';
import * as firefox from './engines/firefox.mjs';
import * as webkit from './engines/webkit.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = process.env.GRANJA_WEB_DIR || join(root, 'build/web');
const outDir = process.env.GRANJA_WEB_TEST_OUT || join(root, 'build/web-test');

let server, url;
before(async () => {
  ({ server } = pageServer(webDir));
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  url = `http://127.0.0.1:${server.address().port}/`;
});
after(() => server?.close());

// Questions to the game, asked in the page (the functions run there: no closures).
const ask = (page, fn, ...args) => page.evaluate((f, a) => {
  const types = a.map((v) => (typeof v === 'number' ? 'number' : 'string'));
  return JSON.parse(Module.ccall(f, 'string', types, a));
}, fn, args);
// Shown, or else hidden or gone (a crop's sign goes with the need it shows).
const waitShown = (page, name, shown = true) => page.waitFor(
  (n, s) => (JSON.parse(Module.ccall('granja_probe_shown', 'string', ['string'], [n])) === true) === s, name, shown);
const waitLabel = (page, name, text) => page.waitFor(
  (n, t) => JSON.parse(Module.ccall('granja_probe_label', 'string', ['string'], [n])) === t, name, text);
const label = (page, name) => ask(page, 'granja_probe_label', name);
const framesPass = async (page, n) => {
  const start = await page.evaluate(() => window.granjaPage.framesDone);
  await page.waitFor((s, k) => window.granjaPage.framesDone >= s + k, start, n);
};

// Taps the game at a point given in the game's screen pixels.
async function tap(page, point) {
  assert.ok(point, 'nothing to tap there');
  const ratio = await page.evaluate(() => { const c = document.getElementById('canvas'); return c.width / c.clientWidth; });
  await page.tap(point.x / ratio, point.y / ratio);
}
const tapNamed = async (page, name) => tap(page, await ask(page, 'granja_probe_point', name));
const tapPlot = async (page) => tap(page, await ask(page, 'granja_probe_cell', 'MapaParcelas', -2, -2));

async function ready(page) {
  await page.waitFor(() => window.granjaPage && ['listo', 'ocupada', 'fallo'].includes(window.granjaPage.state));
  const [state, failure] = await page.evaluate(() => [window.granjaPage.state, document.getElementById('fallo-texto').textContent]);
  assert.equal(state, 'listo', `page state (${failure}); its log:\n${page.logs.join('\n')}`);
}
async function start(page) {
  await page.tap(390, 180);  // "Toca para empezar" covers the page
  await page.waitFor(() => window.granjaPage.state === 'jugando');
  await framesPass(page, 2);
}

// A whole SQLite file that the browser finished writing into `dir`: its header's page size
// times its page count is its length.
const wholeDatabase = (bytes) => bytes.length >= 100 && bytes.subarray(0, 15).toString() === 'SQLite format 3' &&
  (bytes.readUInt16BE(16) === 1 ? 65536 : bytes.readUInt16BE(16)) * bytes.readUInt32BE(28) === bytes.length;
async function downloaded(dir, name) {
  const file = join(dir, name);
  for (const end = Date.now() + 60000; Date.now() < end;) {
    if (existsSync(file) && wholeDatabase(readFileSync(file))) return;
    await new Promise((ok) => setTimeout(ok, 100));
  }
  throw new Error(`no whole ${name} arrived in ${dir} (there: ${existsSync(dir) ? readdirSync(dir).join(', ') : 'nothing'})`);
}

// The phones' screens the game is pictured at, in CSS pixels and pixel ratio.
const phoneScreens = [
  { width: 780, height: 360, ratio: 2 },
  { width: 844, height: 390, ratio: 3 },
  { width: 915, height: 412, ratio: 2.6 },
];

// The page at another phone's size: the game has laid out its frames at the canvas's new size
// when its screen answers the canvas's own (to a pixel: WebKitGTK can give the page half a CSS
// pixel, which the canvas rounds up and SDL's window size down). Canvas pixels per CSS pixel stay what the run began
// with: 1 where the game draws in software, else the screen's ratio (up to 3, granja-library.js).
async function resizeTo(page, screen, softwareDrawn) {
  await page.resize(screen.width, screen.height, screen.ratio);
  await page.waitFor((w, h) => document.getElementById('canvas').clientWidth === w && document.getElementById('canvas').clientHeight === h,
                     screen.width, screen.height);
  const sizes = () => page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { canvas: [c.width, c.height], laidOut: JSON.parse(Module.ccall('granja_probe_screen', 'string', [], [])) };
  });
  await page.waitFor(() => {
    const c = document.getElementById('canvas');
    const laid = JSON.parse(Module.ccall('granja_probe_screen', 'string', [], []));
    return laid && Math.abs(laid.width - c.width) <= 1 && Math.abs(laid.height - c.height) <= 1;
  }).catch(async (e) => { throw new Error(`the game never laid out the canvas's size: ${JSON.stringify(await sizes())}`, { cause: e }); });
  await framesPass(page, 2);
  const [width, height, cssWidth, cssHeight, deviceRatio] = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height, c.clientWidth, c.clientHeight, devicePixelRatio];
  });
  assert.deepEqual([cssWidth, cssHeight], [screen.width, screen.height], 'the canvas fills the screen');
  const ratio = softwareDrawn ? 1 : Math.min(deviceRatio, 3);
  assert.ok(Math.abs(width - screen.width * ratio) <= 1 && Math.abs(height - screen.height * ratio) <= 1,
            `a canvas of ${width}x${height} on a screen of ${screen.width}x${screen.height} at ratio ${deviceRatio}`);
  const laidOut = (await sizes()).laidOut;
  return { canvas: `${width}x${height}`, laidOut: `${laidOut.width}x${laidOut.height}`, deviceRatio };
}

async function playFarm(engine) {
  const dir = join(outDir, engine.name);
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  const downloads = join(dir, 'descargas');
  const shot = (page, file) => page.screenshot(join(dir, file));
  const figures = { input: engine.input };
  const browser = await engine.launch({ downloads });
  figures.browser = browser.version;
  try {
    const page = await browser.open(url);
    await ready(page);
    figures.firstFrameMs = Math.round(await page.evaluate(() => window.granjaPage.timings.firstFrame));
    // The screen's pixel ratio where the browser draws with WebGL; one pixel per CSS pixel when
    // the game draws in software (the canvas then takes the software picture whole).
    const canvas = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height, c.clientWidth, c.clientHeight]; });
    figures.canvas = `${canvas[0]}x${canvas[1]}`;
    // What this engine lacks of what the page uses where it can; the page starts without it.
    figures.lacks = await page.evaluate(() => Object.entries({
      'navigator.locks': 'locks' in navigator, 'service worker': 'serviceWorker' in navigator,
      'navigator.storage': 'storage' in navigator, WebGL: !!document.createElement('canvas').getContext('webgl'),
    }).filter(([, has]) => !has).map(([what]) => what));
    assert.deepEqual(canvas.slice(2), [780, 360], 'the canvas fills the screen');
    assert.ok([1, 2].includes(canvas[0] / 780) && canvas[0] / 780 === canvas[1] / 360, `a canvas of ${figures.canvas}`);
    await shot(page, '01-toca-para-empezar.png');

    await start(page);
    await waitShown(page, 'PantallaRacha');
    await waitLabel(page, 'TextoMonedas', '$500');
    await tapNamed(page, 'BotonRacha1');
    await waitLabel(page, 'TextoMonedas', '$600');
    await shot(page, '02-recompensa-diaria.png');
    await tapNamed(page, 'BotonCerrarRacha');
    await waitShown(page, 'PantallaRacha', false);

    await tapPlot(page);
    await waitShown(page, 'PanelPlantarOFertilizar');
    await tapNamed(page, 'BotonPlantar');
    await waitShown(page, 'SeleccionadorSemilla');
    await tapNamed(page, 'BotonZanahoria');
    await framesPass(page, 2);
    await tapNamed(page, 'BotonConfirmarPlantar');
    await waitLabel(page, 'TextoMonedas', '$590');
    assert.equal(await ask(page, 'granja_probe_tile', 'MapaCultivos', -2, -2), 'zanahoria_1', 'a carrot on the plot');
    await framesPass(page, 3);
    await shot(page, '03-zanahoria-plantada.png');

    // The steady farm: the work of 120 frames and how often the browser gave them.
    const frames0 = await page.evaluate(() => [window.granjaPage.framesDone, performance.now()]);
    await framesPass(page, 120);
    const frames1 = await page.evaluate(() => [window.granjaPage.framesDone, performance.now()]);
    figures.framesPerSecond = Math.round((frames1[0] - frames0[0]) / ((frames1[1] - frames0[1]) / 1000));
    const times = (await page.evaluate(() => window.granjaPage.frameTimes.slice(-120))).sort((a, b) => a - b);
    figures.steadyFrameMedianMs = Number(times[Math.floor(times.length / 2)].toFixed(2));

    // Three waterings, each when the carrot asks (5 water each), then the ripe carrot's harvest.
    for (const water of ['195', '190', '185']) {
      await waitShown(page, 'SenalAgua');
      if (water === '195') await shot(page, '04-pide-agua.png');
      await tapPlot(page);
      await waitLabel(page, 'TextoAgua', water);
      await waitShown(page, 'SenalAgua', false);
    }
    await waitShown(page, 'SenalCosecha');
    await shot(page, '05-lista-para-cosechar.png');
    await tapPlot(page);
    await waitLabel(page, 'TextoMonedas', '$615');
    assert.equal(await label(page, 'TextExperience'), 'XP: 10/100');
    assert.equal(await ask(page, 'granja_probe_tile', 'MapaCultivos', -2, -2), '', 'the harvested plot is free');
    await page.waitFor(() => window.granjaPage.syncs > 0 && !window.granjaPage.syncing);
    await shot(page, '06-cosechada.png');

    // Reloaded, the farm is the one just played (the same day: no second reward).
    await page.reload();
    await ready(page);
    await start(page);
    await waitLabel(page, 'TextoMonedas', '$615');
    assert.deepEqual([await label(page, 'TextoAgua'), await label(page, 'TextExperience')], ['185', 'XP: 10/100'], 'after a reload');
    assert.equal(await ask(page, 'granja_probe_shown', 'PantallaRacha'), false, 'the reward is taken for today');
    await shot(page, '07-despues-de-recargar.png');

    // Paused, the save goes out as one SQLite file.
    await tapNamed(page, 'BotonPausa');
    await waitShown(page, 'PantallaPausa');
    await shot(page, '08-pausa.png');
    await tapNamed(page, 'BotonExportarPartida');
    // The answer is broken into the panel's lines: read as one line, it names the file.
    await page.waitFor(() => JSON.parse(Module.ccall('granja_probe_label', 'string', ['string'], ['TextoPartidaArchivo'])).replace(/\n/g, ' ').startsWith('Partida exportada: '));
    const name = (await label(page, 'TextoPartidaArchivo')).replace(/\n/g, ' ').slice('Partida exportada: '.length);
    assert.match(name, /^granja-partida-\d{4}-\d{2}-\d{2}\.db$/);
    await downloaded(downloads, name);
    await shot(page, '09-partida-exportada.png');
    await tapNamed(page, 'BotonContinuar');
    await waitShown(page, 'PantallaPausa', false);

    // The same game on the other phones' screens: the farm and the pause screen at each.
    figures.screens = {};
    for (const screen of phoneScreens) {
      const size = `${screen.width}x${screen.height}`;
      figures.screens[size] = await resizeTo(page, screen, canvas[0] === 780);
      await shot(page, `farm-${size}.png`);
      await tapNamed(page, 'BotonPausa');
      await waitShown(page, 'PantallaPausa');
      await framesPass(page, 2);
      await shot(page, `pausa-${size}.png`);
      await tapNamed(page, 'BotonContinuar');
      await waitShown(page, 'PantallaPausa', false);
    }
    await page.close();
  } finally {
    await browser.close();
  }
  writeFileSync(join(dir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(`${engine.name} figures: ${JSON.stringify(figures)}`);
}

for (const engine of (process.env.GRANJA_ENGINES ? [firefox, webkit].filter((e) => process.env.GRANJA_ENGINES.includes(e.name)) : [firefox, webkit])) {
  test(`a phone plays the farm in ${engine.name}: reward, a carrot planted, watered and harvested, reloaded, paused and exported`,
       () => playFarm(engine));
}
