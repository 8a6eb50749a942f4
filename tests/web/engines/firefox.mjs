// Firefox ESR, headless, over WebDriver BiDi (its own remote agent: no separate driver), driven
// by puppeteer-core. A phone's screen (780x360 CSS pixels at ratio 2) with touch: taps are
// WebDriver touch actions, which Firefox turns into touch events as a phone sends them.
import { mkdirSync } from 'node:fs';
import puppeteer from 'puppeteer-core';

export const name = 'firefox';
export const input = 'touch';

const wait = 120000;  // a loaded 2-core machine; every wait is for a sign and ends as it comes

export async function launch({ downloads }) {
  mkdirSync(downloads, { recursive: true });
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.GRANJA_FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    protocol: 'webDriverBiDi',
    extraPrefsFirefox: {
      // Downloads go straight to `downloads`, with no question.
      'browser.download.folderList': 2,
      'browser.download.dir': downloads,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.helperApps.neverAsk.saveToDisk': 'application/x-sqlite3,application/octet-stream',
      // Touch events as on a phone (Linux desktops have them only with a touch screen).
      'dom.w3c_touch_events.enabled': 1,
    },
  });
  const version = await browser.version();
  return {
    version,
    async open(url) {
      const page = await browser.newPage();
      await page.setViewport({ width: 780, height: 360, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
      const logs = [];
      page.on('console', (m) => logs.push(m.text()));
      page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
      await page.goto(url);
      return tab(page, logs);
    },
    close: () => browser.close(),
  };
}

function tab(page, logs) {
  return {
    logs,
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    waitFor: (fn, ...args) => page.waitForFunction(fn, { timeout: wait, polling: 50 }, ...args),
    tap: (x, y) => page.touchscreen.tap(x, y),
    // Another phone's screen for the same page: BiDi's viewport takes the pixel ratio too.
    resize: (width, height, ratio) => page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: true, isMobile: true }),
    reload: () => page.reload(),
    screenshot: (path) => page.screenshot({ path }),
    close: () => page.close(),
  };
}
