// Shared by the browser tests: the built site served on 127.0.0.1, Debian's Chromium
// headless (WebGL 2 through SwiftShader), and a page of the game with what it reports.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';
import { serve } from '../../tools/web/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const siteDir = path.resolve(process.env.PR_WEB_SITE || path.join(root, 'build-web/site'));
// The same site built for the tests, whose page runs every script command from the query.
export const automationSiteDir = path.resolve(process.env.PR_WEB_AUTOMATION_SITE || path.join(root, 'build-web/automation-site'));

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium on PATH: install Debian\'s chromium or set CHROMIUM');
}

// Chromium's "Fast 3G" for Network.emulateNetworkConditions: bytes per second, milliseconds.
export const Fast3g = { offline: false, downloadThroughput: 200000, uploadThroughput: 93750, latency: 150 };

export async function startSite(dir = siteDir) {
  return serve(dir, 0);
}

export async function launchBrowser() {
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--no-first-run', '--disable-sync',
  ];
  // Chromium refuses to start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args });
}

// Opens the game at `query` in a new page; `touch` emulates a phone's touch screen;
// `prepare(page)` runs before the page loads (to emulate a device or stub an API).
export async function openGame(browser, url, query = '', { width = 540, height = 960, touch = false, deviceScaleFactor = 1, prepare } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, hasTouch: touch, isMobile: touch, deviceScaleFactor });
  if (prepare) await prepare(page);
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  await page.goto(url + query);
  return { page, problems };
}

// Polls `predicate` (run in the page, with `arg`) until it is true; fails after `timeout` ms
// with what the page has reported so far.
export async function waitInPage(page, predicate, { timeout = 30000, arg } = {}) {
  try {
    await page.waitForFunction(predicate, { timeout, polling: 100 }, arg);
  } catch (error) {
    const report = await page.evaluate(() => window.phaseRunner && {
      lines: phaseRunner.lines.slice(-5), log: phaseRunner.log.slice(-5), failure: phaseRunner.failure,
      exitStatus: phaseRunner.exitStatus, events: phaseRunner.trace.slice(-5),
    });
    throw new Error(`${error.message}\npage: ${JSON.stringify(report)}`);
  }
}

export const traceHas = (page, fields, timeout) =>
  waitInPage(page, (wanted) => phaseRunner.trace.some((e) => Object.entries(wanted).every(([k, v]) => e[k] === v)),
    { arg: fields, timeout });

// How many distinct colours a screenshot holds (decoded by the browser itself).
export async function distinctColours(page, png) {
  return page.evaluate(async (base64) => {
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, Buffer.from(png).toString('base64'));
}

// The colours of a screenshot at `points` (CSS pixels of the page), as [r, g, b] each; `scale`
// is the screenshot's pixels per CSS pixel (the page's pixel ratio).
export async function coloursAt(page, png, points, scale = 1) {
  return page.evaluate(async (base64, wanted, ratio) => {
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return wanted.map(({ x, y }) => Array.from(context.getImageData(Math.round(x * ratio), Math.round(y * ratio), 1, 1).data.slice(0, 3)));
  }, Buffer.from(png).toString('base64'), points, scale);
}

// For a test file: serves the built site and launches the browser before its tests, hands
// both to `take`, and closes them after its tests.
export function serveAndLaunch(take) {
  let site;
  let browser;
  before(async () => {
    site = await startSite();
    browser = await launchBrowser();
    take(site, browser);
  });
  after(async () => {
    await browser?.close();
    site?.server.close();
  });
}
