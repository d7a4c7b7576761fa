#!/usr/bin/env node
// The web page's figures, measured in Debian's Chromium (headless, software WebGL):
//   web.transfer_bytes_gzip            everything the page loads, each file gzip -9 compressed
//   web.title_bytes_gzip               the same for what the page asks for before the title shows
//                                      (target <= 1,000,000)
//   web.wasm_bytes_gzip, web.js_bytes_gzip   the program's WebAssembly and its script alone
//   web.bytes.<part>                   what each library and module adds to the WebAssembly,
//                                      uncompressed (bench/web/budget.mjs)
//   web.audio_bytes                    the site's sounds: those in the data package and the
//                                      music files fetched beside it
//   web.playable_bytes                 the single-file playable ad, as a file
//   web.playable_audio_bytes           its sounds: the data package's and its own music
//   web.start_to_title_ms              navigation to the first frame that shows the title (median)
//   web.start_to_title_ratio_vs_bare   the same against a bare SDL WebGL 2 page built alike
//   web.fast3g_title_ms                navigation to the title on Chromium's emulated Fast 3G
//                                      (200,000 B/s down, 93,750 up, 150 ms latency) (median)
//   web.fast3g_first_paint_ms          navigation to the loading screen's first paint, alike
//   web.frame_ms_p99_play              99th percentile of the frame interval in a played run
//   web.frame_work_ms_play             mean time the program spends in each animation frame of
//                                      that run (its steps, its drawing calls): what the
//                                      WebAssembly's optimisation costs a frame
//   web.http_overhead_ratio_vs_fetch   200 sequential GETs through ApiManager (the services
//                                      probe, frames as fast as the page allows) against 200
//                                      sequential plain fetch calls on the same page
//
//   node bench/web.mjs [SITE_DIR] [BARE_DIR] [PROBE_DIR]     (tools/web.sh builds all three;
//   tools/web.sh bench also builds SITE_DIR/../budget, the program with its names kept)
import { readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { Fast3g, launchBrowser, openGame, startSite, waitInPage } from '../tests/web/browser.mjs';
import { wasmBudget } from './web/budget.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const siteDir = process.argv[2] || path.join(root, 'build-web/site');
const bareDir = process.argv[3] || path.join(root, 'build-web/bare');
const probeDir = process.argv[4] || path.join(root, 'build-web/probe');
const budgetDir = path.join(siteDir, '../budget');
const playable = path.join(siteDir, '../playable/phase-runner.html');
const Requests = 200;
const Runs = 5;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const gzipBytes = (file) => gzipSync(readFileSync(path.join(siteDir, file)), { level: 9 }).length;

const site = await startSite(siteDir);
const bare = await startSite(bareDir);
const probe = await startSite(probeDir);
const browser = await launchBrowser();
try {
  // What the page fetches, each file as a server would send it compressed.
  const context = await browser.createBrowserContext();
  const loaded = new Set();
  const first = await context.newPage();
  first.on('response', (response) => {
    const url = new URL(response.url());
    // The program's script runs from the copy the page fetched (a blob: address of its own).
    if (url.protocol !== 'blob:' && url.origin === new URL(site.url).origin) loaded.add(url.pathname === '/' ? '/index.html' : url.pathname);
  });
  await first.goto(site.url + '?trace=1');
  await waitInPage(first, () => phaseRunner.titleShownAt !== undefined, { timeout: 60000 });
  const beforeTitle = await first.evaluate(() => [
    '/index.html',
    ...performance
      .getEntriesByType('resource')
      .filter((entry) => entry.startTime < phaseRunner.titleShownAt && new URL(entry.name).origin === location.origin)
      .map((entry) => new URL(entry.name).pathname),
  ]);
  await new Promise((resolve) => setTimeout(resolve, 1000)); // the manifest, icons and worker
  let bytes = 0;
  for (const file of loaded) bytes += gzipBytes(file);
  let titleBytes = 0;
  for (const file of new Set(beforeTitle)) titleBytes += gzipBytes(file);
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

  // A first visit over a slow network.
  const slowTitles = [];
  const slowPaints = [];
  for (let run = 0; run < 3; ++run) {
    const fresh = await browser.createBrowserContext();
    const page = await fresh.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', Fast3g);
    await page.goto(site.url + '?trace=1');
    await page.waitForFunction(() => window.phaseRunner && phaseRunner.titleShownAt !== undefined, { timeout: 120000, polling: 'raf' });
    const [title, paint] = await page.evaluate(() => [
      phaseRunner.titleShownAt, performance.getEntriesByName('first-contentful-paint')[0].startTime]);
    slowTitles.push(title);
    slowPaints.push(paint);
    await fresh.close();
  }

  // A played run at real speed: the autopilot steers, the page draws every frame. Each
  // animation-frame callback is timed, the program's among them.
  const playContext = await browser.createBrowserContext();
  const timeFrames = (page) =>
    page.evaluateOnNewDocument(() => {
      const request = window.requestAnimationFrame.bind(window);
      window.frameWork = [];
      window.requestAnimationFrame = (callback) =>
        request((now) => {
          const start = performance.now();
          callback(now);
          window.frameWork.push(performance.now() - start);
        });
    });
  const { page } = await openGame(playContext, site.url, '?autopilot=1&seed=7', { prepare: timeFrames });
  await waitInPage(page, () => phaseRunner.gameTime() > 3, { timeout: 60000 });
  const [intervals, frameWork] = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const workFrom = window.frameWork.length;
    const tick = (now) => {
      times.push(now);
      if (times.length < 601) requestAnimationFrame(tick);
      else {
        const work = window.frameWork.slice(workFrom);
        resolve([times.slice(1).map((t, i) => t - times[i]), work.reduce((sum, ms) => sum + ms, 0) / times.length]);
      }
    };
    requestAnimationFrame(tick);
  }));
  await playContext.close();
  intervals.sort((a, b) => a - b);

  // The web-API client against plain fetch, on one page, to the page's own server.
  const probePage = await browser.newPage();
  await probePage.goto(probe.url + '?fast');
  await waitInPage(probePage, () => window.probe && probe.ready);
  const [clientMs, fetchMs] = await probePage.evaluate(async (count) => {
    const url = `${location.origin}/index.html`;
    const viaClient = async (n) => {
      for (let i = 0; i < n; ++i) {
        const result = await probe.call('probe_request', 'GET', url, '');
        if (!result.ok) throw new Error(result.text);
      }
    };
    const viaFetch = async (n) => {
      for (let i = 0; i < n; ++i) await (await fetch(url)).text();
    };
    await viaClient(10);
    await viaFetch(10);
    // Three rounds, side by side; the medians are compared.
    const client = [];
    const plain = [];
    for (let round = 0; round < 3; ++round) {
      let start = performance.now();
      await viaClient(count);
      client.push(performance.now() - start);
      start = performance.now();
      await viaFetch(count);
      plain.push(performance.now() - start);
    }
    const middle = (values) => values.sort((a, b) => a - b)[1];
    return [middle(client), middle(plain)];
  }, Requests);
  await probePage.close();

  // The data package lists where each file lies in it.
  const packaged = readFileSync(path.join(siteDir, 'phase-runner.js'), 'utf8')
    .matchAll(/"?filename"?:"\/assets\/audio\/[^"]+","?start"?:(\d+),"?end"?:(\d+)/g); // keys unquoted once minified
  let packagedAudio = 0;
  for (const [, start, end] of packaged) packagedAudio += Number(end) - Number(start);
  let audioBytes = packagedAudio;
  const fetchedAudio = path.join(siteDir, 'assets/audio');
  for (const file of readdirSync(fetchedAudio)) audioBytes += readFileSync(path.join(fetchedAudio, file)).length;

  // The playable carries its music as parts of its payload, listed in #payload-parts.
  const playableParts = JSON.parse(readFileSync(playable, 'utf8').match(/id="payload-parts">([^<]*)</)[1]).parts;
  const playableAudio = playableParts.filter((part) => part.name.startsWith('/assets/audio/'))
    .reduce((sum, part) => sum + part.size, packagedAudio);

  const gameMs = median(gameStarts);
  console.log(`web.transfer_bytes_gzip: ${bytes}`);
  console.log(`web.title_bytes_gzip: ${titleBytes}`);
  console.log(`web.wasm_bytes_gzip: ${gzipBytes('phase-runner.wasm')}`);
  console.log(`web.js_bytes_gzip: ${gzipBytes('phase-runner.js')}`);
  const budget = wasmBudget(
    path.join(siteDir, 'phase-runner.wasm'),
    path.join(budgetDir, 'phase-runner.wasm'),
    path.join(budgetDir, 'link-map.txt'),
  );
  for (const [part, partBytes] of budget) console.log(`web.bytes.${part}: ${partBytes}`);
  console.log(`web.audio_bytes: ${audioBytes}`);
  console.log(`web.playable_bytes: ${statSync(playable).size}`);
  console.log(`web.playable_audio_bytes: ${playableAudio}`);
  console.log(`web.start_to_title_ms: ${gameMs.toFixed(0)}`);
  console.log(`web.start_to_title_ratio_vs_bare: ${(gameMs / median(bareStarts)).toFixed(2)}`);
  console.log(`web.fast3g_title_ms: ${median(slowTitles).toFixed(0)}`);
  console.log(`web.fast3g_first_paint_ms: ${median(slowPaints).toFixed(0)}`);
  console.log(`web.frame_ms_p99_play: ${intervals[Math.floor(intervals.length * 0.99)].toFixed(1)}`);
  console.log(`web.frame_work_ms_play: ${frameWork.toFixed(2)}`);
  console.log(`web.http_overhead_ratio_vs_fetch: ${(clientMs / fetchMs).toFixed(2)}`);
  console.error(`web: ${Requests} requests: client ${clientMs.toFixed(0)} ms, fetch ${fetchMs.toFixed(0)} ms`);
} finally {
  await browser.close();
  site.server.close();
  bare.server.close();
  probe.server.close();
}
