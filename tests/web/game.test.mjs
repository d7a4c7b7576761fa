// The game's site in a real browser: loading, touch, the autopilot, storage, pausing,
// and the same trace as the headless runner for the same seed and script.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { distinctColours, openGame, serveAndLaunch, traceHas, waitInPage } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const limit = { timeout: 120000 };
// The title's buttons in a 540 × 960 page, where the canvas is the whole page.
const Play = { x: 270, y: 520 };
const Volume = { x: 185, y: 830 };

let site;
let browser;
serveAndLaunch((served, launched) => {
  site = served;
  browser = launched;
});

// A fresh browser profile per test, so stored progress never leaks from one to the next.
async function freshGame(query, options) {
  const context = await browser.createBrowserContext();
  const game = await openGame(context, site.url, query, options);
  return { ...game, context };
}

// The title has faded in and takes taps.
const titleShown = (page) => traceHas(page, { event: 'view', name: 'TitleView' });
const steers = (page) => page.evaluate(() => phaseRunner.trace.filter((e) => e.event === 'steer').map((e) => e.x));

describe('the page', () => {
  test('loads without a console error and shows the title with Level 1', limit, async () => {
    const { page, problems, context } = await freshGame('?trace=1&seed=7');
    await traceHas(page, { event: 'label', text: 'Level 1' });
    await traceHas(page, { event: 'view', name: 'TitleView' });
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a touch tap on PLAY starts the run and a touch drag steers; a second finger does not', limit, async () => {
    const { page, problems, context } = await freshGame('?trace=1&seed=7', { touch: true });
    await titleShown(page);
    await page.touchscreen.tap(Play.x, Play.y);
    await traceHas(page, { event: 'actor', state: 'Running' });
    // The play screen takes drags once it has opened.
    await traceHas(page, { event: 'view', name: 'MainView' });
    const before = await steers(page);

    await page.touchscreen.touchStart(270, 700);
    for (let x = 270; x >= 150; x -= 10) await page.touchscreen.touchMove(x, 700);
    await waitInPage(page, (count) => phaseRunner.trace.filter((e) => e.event === 'steer').length > count,
      { arg: before.length, timeout: 10000 });
    const steered = await steers(page);
    const afterDrag = steered[steered.length - 1];

    // A second finger far to the right while the first is held: the character stays.
    const cdp = await page.createCDPSession();
    const first = { x: 150, y: 700, id: 0 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [first, { x: 520, y: 700, id: 1 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [first, { x: 530, y: 690, id: 1 }] });
    await new Promise((resolve) => setTimeout(resolve, 500));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const afterSecond = await steers(page);
    assert.ok(Math.max(...afterSecond.slice(steered.length), afterDrag) <= afterDrag + 0.5,
      `the second finger moved the character: ${afterSecond.slice(steered.length)}`);
    assert.notEqual(afterDrag, before[before.length - 1], 'the drag did not move the character');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the autopilot clears level 1, and after a reload the title shows Level 2', limit, async () => {
    const { page, problems, context } = await freshGame('?autopilot=1&seed=7&speed=12');
    await waitInPage(page, () => phaseRunner.exitStatus !== null, { timeout: 90000 });
    const run = await page.evaluate(() => ({ status: phaseRunner.exitStatus, lines: phaseRunner.lines }));
    assert.equal(run.status, 0, run.lines.join('\n'));
    assert.match(run.lines.join('\n'), /level 1: clear/);
    await waitInPage(page, () => Module.storageIdle());

    await page.goto(site.url + '?trace=1');
    await traceHas(page, { event: 'label', text: 'Level 2' });
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('screenshots of the title and of a run are pictures, not a blank canvas', limit, async () => {
    const { page, context } = await freshGame('?trace=1&seed=7');
    await titleShown(page);
    const title = await page.screenshot();
    await page.mouse.click(Play.x, Play.y);
    await traceHas(page, { event: 'actor', state: 'Running' });
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const run = await page.screenshot();
    assert.ok((await distinctColours(page, title)) > 50, 'the title is nearly uniform');
    assert.ok((await distinctColours(page, run)) > 50, 'the run is nearly uniform');
    await context.close();
  });

  test('a hidden page stops the game clock and a shown one starts it again', limit, async () => {
    const { page, context } = await freshGame('?trace=1&seed=7');
    await traceHas(page, { event: 'label', text: 'Level 1' });
    const setHidden = (hidden) => page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const hiddenAt = await page.evaluate(() => phaseRunner.gameTime());
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.equal(await page.evaluate(() => phaseRunner.gameTime()), hiddenAt);
    await setHidden(false);
    await waitInPage(page, (t) => phaseRunner.gameTime() > t + 0.2, { arg: hiddenAt, timeout: 10000 });
    await context.close();
  });
});

describe('sound', () => {
  // Headless Chromium lets audio start without a gesture, so only the running sound is seen here.
  test('plays after a tap, and the volume button\'s choice is kept', limit, async () => {
    const { page, context } = await freshGame('?trace=1', { touch: true });
    await titleShown(page);
    const audioState = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    const volumes = () => page.evaluate(() => phaseRunner.trace.filter((e) => e.event === 'volume').map((e) => e.level));
    const [initial] = await volumes();
    await page.touchscreen.tap(Volume.x, Volume.y);
    await waitInPage(page, () => Module.SDL2.audioContext.state === 'running', { timeout: 10000 });
    assert.equal(await audioState(), 'running');
    await waitInPage(page, (n) => phaseRunner.trace.filter((e) => e.event === 'volume').length > n, { arg: 1, timeout: 10000 });
    const chosen = (await volumes()).at(-1);
    assert.notEqual(chosen, initial);
    await waitInPage(page, () => Module.storageIdle());
    await page.reload();
    await titleShown(page);
    assert.equal((await volumes())[0], chosen);
    await context.close();
  });
});

describe('the page as a phone and an installed app', () => {
  test('the canvas fills a wide page and draws at the device\'s pixel ratio', limit, async () => {
    const { page, context } = await freshGame('?trace=1', { width: 1200, height: 800, deviceScaleFactor: 2 });
    await titleShown(page);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return { width: c.width, height: c.height, cssWidth: box.width, cssHeight: box.height };
    });
    assert.deepEqual(canvas, { width: 2400, height: 1600, cssWidth: 1200, cssHeight: 800 });
    await context.close();
  });

  test('once loaded, the game starts offline', limit, async () => {
    const { page, context } = await freshGame('?trace=1');
    await titleShown(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();  // now under the worker, which keeps what the page fetches
    await titleShown(page);
    await page.setOfflineMode(true);
    await page.reload();
    await titleShown(page);
    await context.close();
  });
});

describe('links', () => {
  test('open in a new tab that cannot reach back into the game', limit, async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      window.opened = [];
      window.open = (url, target, features) => {
        window.opened.push({ url, target, features });
        return null;
      };
    });
    const script = 'wait 1\ntap AppInfoButton\nwait 1\ntap TermButton\nwait 0.5\nquit\n';
    await page.goto(`${site.url}?trace=1&seed=7&script=${encodeURIComponent(script)}`);
    await waitInPage(page, () => phaseRunner.exitStatus !== null);
    const traced = await page.evaluate(() => phaseRunner.trace.filter((e) => e.event === 'url').map((e) => e.url));
    const opened = await page.evaluate(() => window.opened);
    assert.equal(traced.length, 1);
    assert.deepEqual(opened, [{ url: traced[0], target: '_blank', features: 'noopener,noreferrer' }]);
    assert.match(opened[0].url, /^https:/);
    await context.close();
  });
});

describe('a page that cannot run the game says so', () => {
  test('without WebGL 2', limit, async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => delete window.WebGL2RenderingContext);
    await page.goto(site.url);
    await waitInPage(page, () => phaseRunner.failure !== null);
    assert.match(await page.$eval('#status', (e) => e.textContent), /needs WebGL 2/);
    await context.close();
  });

  for (const file of ['phase-runner.data', 'phase-runner.wasm', 'phase-runner.js']) {
    test(`without ${file}`, limit, async () => {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setRequestInterception(true);
      page.on('request', (request) => (request.url().endsWith(file) ? request.respond({ status: 404, body: '' })
        : request.continue()));
      await page.goto(site.url);
      await waitInPage(page, () => phaseRunner.failure !== null);
      const shown = await page.$eval('#status', (e) => ({ text: e.textContent, hidden: e.hidden }));
      assert.equal(shown.hidden, false);
      assert.match(shown.text, /could not (start|load)|stopped/);
      await context.close();
    });
  }
});

describe('the same game as the desktop', () => {
  const binary = process.env.PR_PHASE_RUNNER || path.join(root, 'build/app/phase-runner');
  const script = 'wait 1\ntap PlayButton\nwait 3\npress 270 300\nframes 10\nmove 200 300\nframes 10\n' +
    'move 120 300\nframes 10\nrelease\nwait 4\nquit\n';

  test('the same seed and script give the headless runner\'s trace', limit, async () => {
    assert.ok(existsSync(binary), `no desktop build at ${binary} (tools/test.sh builds it)`);
    const folder = mkdtempSync(path.join(tmpdir(), 'pr-web-trace-'));
    writeFileSync(path.join(folder, 'script.txt'), script);
    const headless = execFileSync(binary, ['--headless', '--seed', '7', '--script', path.join(folder, 'script.txt'),
      '--trace', '-', '--data-dir', path.join(folder, 'data'), '--max-seconds', '60'], { encoding: 'utf8' })
      .split('\n').filter((line) => line.startsWith('{')).map((line) => JSON.parse(line));
    rmSync(folder, { recursive: true, force: true });
    const { page, context } = await freshGame(`?seed=7&trace=1&speed=4&script=${encodeURIComponent(script)}`);
    await waitInPage(page, () => phaseRunner.exitStatus !== null, { timeout: 90000 });
    const web = await page.evaluate(() => phaseRunner.trace);
    assert.ok(headless.length > 20, `the headless trace is too short to compare: ${headless.length}`);
    assert.deepEqual(web, headless);
    await context.close();
  });
});
