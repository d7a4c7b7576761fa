#!/usr/bin/env node
// The web page's figures, measured in Debian's Chromium (headless, software WebGL):
//   web.transfer_bytes_gzip            everything the page loads, each file gzip -9 compressed
//   web.start_to_title_ms              navigation to the first frame that shows the title (median)
//   web.start_to_title_ratio_vs_bare   the same against a bare SDL WebGL 2 page built alike
//   web.frame_ms_p99_play              99th percentile of the frame interval in a played run
//
//   node bench/web.mjs [SITE_DIR] [BARE_DIR]     (tools/web.sh builds both)
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launchBrowser, openGame, startSite, waitInPage } from '../tests/web/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const siteDir = process.argv[2] || path.join(root, 'build-web/site');
const bareDir = process.argv[3] || path.join(root, 'build-web/bare');
const Runs = 5;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const site = await startSite(siteDir);
const bare = await startSite(bareDir);
const browser = await launchBrowser();
try {
  // What the page fetches, each file as a server would send it compressed.
  const context = await browser.createBrowserContext();
  const loaded = new Set();
  const first = await context.newPage();
  first.on('response', (response) => {
    const url = new URL(response.url());
    if (url.origin === new URL(site.url).origin) loaded.add(url.pathname === '/' ? '/index.html' : url.pathname);
  });
  await first.goto(site.url + '?trace=1');
  await waitInPage(first, () => phaseRunner.titleShownAt !== undefined, { timeout: 60000 });
  await new Promise((resolve) => setTimeout(resolve, 1000)); // the manifest, icons and worker
  let bytes = 0;
  for (const file of loaded) bytes += gzipSync(readFileSync(path.join(siteDir, file)), { level: 9 }).length;
  await context.close();

  const gameStarts = [];
  const bareStarts = [];
  for (let run = 0; run < Runs; ++run) {
    for (const [url, starts, ready] of [
      [site.url + '?trace=1', gameStarts, () => window.phaseRunner && phaseRunner.titleShownAt !== undefined],
      [bare.url, bareStarts, () => window.firstFrameAt !== undefined],
    ]) {
      const fresh = await browser.createBrowserContext();
      const page = await fresh.newPage();
      await page.goto(url);
      await page.waitForFunction(ready, { timeout: 60000, polling: 'raf' });
      starts.push(await page.evaluate(() => (window.phaseRunner ? phaseRunner.titleShownAt : window.firstFrameAt)));
      await fresh.close();
    }
  }

  // A played run at real speed: the autopilot steers, the page draws every frame.
  const playContext = await browser.createBrowserContext();
  const { page } = await openGame(playContext, site.url, '?autopilot=1&seed=7');
  await waitInPage(page, () => phaseRunner.gameTime() > 3, { timeout: 60000 });
  const intervals = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const tick = (now) => {
      times.push(now);
      if (times.length < 601) requestAnimationFrame(tick);
      else resolve(times.slice(1).map((t, i) => t - times[i]));
    };
    requestAnimationFrame(tick);
  }));
  await playContext.close();
  intervals.sort((a, b) => a - b);

  const gameMs = median(gameStarts);
  console.log(`web.transfer_bytes_gzip: ${bytes}`);
  console.log(`web.start_to_title_ms: ${gameMs.toFixed(0)}`);
  console.log(`web.start_to_title_ratio_vs_bare: ${(gameMs / median(bareStarts)).toFixed(2)}`);
  console.log(`web.frame_ms_p99_play: ${intervals[Math.floor(intervals.length * 0.99)].toFixed(1)}`);
} finally {
  await browser.close();
  site.server.close();
  bare.server.close();
}
