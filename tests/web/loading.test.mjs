// The loading screen: shown by the page's markup alone, its bar rising with the bytes of the
// files the title needs over a slow network, full before the title; the program started
// while its data still arrives; a failed file named, and a data package of another build.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { Fast3g, serveAndLaunch, waitInPage } from './browser.mjs';

const limit = { timeout: 120000 };

let site;
let browser;
serveAndLaunch((served, launched) => {
  site = served;
  browser = launched;
});

async function freshPage(prepare) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 540, height: 960 });
  if (prepare) await prepare(page);
  return { page, context };
}

describe('the loading screen', () => {
  test('shows the name, the icon and an empty bar with no script running', limit, async () => {
    const { page, context } = await freshPage((p) => p.setJavaScriptEnabled(false));
    await page.goto(site.url);
    const shown = await page.evaluate(async () => {
      const icon = document.querySelector('#loading img');
      await icon.decode();
      const bar = document.getElementById('progress').getBoundingClientRect();
      return {
        text: document.getElementById('loading').innerText,
        icon: icon.naturalWidth,
        bar: bar.width > 0 && bar.height > 0,
        visible: getComputedStyle(document.getElementById('loading')).display !== 'none',
      };
    });
    assert.match(shown.text, /Phase Runner/);
    assert.ok(shown.icon > 0, 'the icon did not load');
    assert.ok(shown.bar && shown.visible, 'no bar on the screen');
    await context.close();
  });

  test('on a slow network the bar rises with the bytes, is full before the title and goes with it', limit, async () => {
    const { page, context } = await freshPage(async (p) => {
      const cdp = await p.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', Fast3g);
      // Each value the bar takes, and whether the screen was still up when the title showed.
      await p.evaluateOnNewDocument(() => {
        window.barValues = [];
        document.addEventListener('DOMContentLoaded', () => {
          const bar = document.getElementById('progress');
          new MutationObserver(() => {
            barValues.push({ at: performance.now(), value: Number(bar.getAttribute('aria-valuenow')) });
          }).observe(bar, { attributes: true, attributeFilter: ['aria-valuenow'] });
        });
      });
    });
    const fetched = [];
    page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
    await page.goto(site.url + '?trace=1');
    await waitInPage(page, () => phaseRunner.titleShownAt !== undefined, { timeout: 90000 });
    for (const file of ['/phase-runner.js', '/phase-runner.wasm', '/phase-runner.data']) {
      assert.equal(fetched.filter((path) => path === file).length, 1, `${file} was not fetched once`);
    }
    await waitInPage(page, () => document.getElementById('loading').hidden, { timeout: 10000 });
    const { values, titleAt } = await page.evaluate(() => ({ values: barValues, titleAt: phaseRunner.titleShownAt }));
    assert.ok(values.length >= 10, `the bar moved ${values.length} times`);
    for (let i = 1; i < values.length; ++i) assert.ok(values[i].value >= values[i - 1].value, 'the bar went back');
    const full = values.find((v) => v.value === 1);
    assert.ok(full, `the bar stopped at ${values[values.length - 1].value}`);
    assert.ok(full.at <= titleAt, 'the title showed before the bar was full');
    // Rising through the download, not jumping at its end.
    const halfway = values.find((v) => v.value >= 0.4 && v.value <= 0.6);
    assert.ok(halfway && full.at - halfway.at > 1000, 'the bar did not rise over the download');
    await context.close();
  });

  test('the program starts while its data package is still on the way, and runs once it is whole', limit, async () => {
    let heldData;
    const { page, context } = await freshPage(async (p) => {
      await p.setRequestInterception(true);
      p.on('request', (request) => {
        if (new URL(request.url()).pathname === '/phase-runner.data') heldData = request;
        else request.continue();
      });
    });
    await page.goto(site.url + '?trace=1');
    // The program's script defines its file system's entry points as it runs.
    await waitInPage(page, () => window.Module && typeof Module.FS_createPath === 'function', { timeout: 30000 });
    assert.ok(heldData, 'the data package was never asked for');
    const early = await page.evaluate(() => ({ title: phaseRunner.titleShownAt ?? null, failure: phaseRunner.failure }));
    assert.deepEqual(early, { title: null, failure: null }, 'the game went on without its data');
    await heldData.continue();
    await waitInPage(page, () => phaseRunner.titleShownAt !== undefined, { timeout: 60000 });
    await context.close();
  });

  const failures = [
    ...['phase-runner.js', 'phase-runner.wasm', 'phase-runner.data'].map((file) => ({
      what: `a missing ${file}`, file, answer: { status: 404, body: 'not found' }, said: 'the server answered 404',
    })),
    // A site half updated: the data package of another build.
    {
      what: 'a data package of another size', file: 'phase-runner.data',
      answer: { status: 200, contentType: 'application/octet-stream', body: Buffer.alloc(100) },
      said: 'it has 100 bytes where the program expects \\d+',
    },
  ];
  for (const { what, file, answer, said } of failures) {
    test(`${what} is named on the screen`, limit, async () => {
      const { page, context } = await freshPage(async (p) => {
        await p.setRequestInterception(true);
        p.on('request', (request) => {
          if (new URL(request.url()).pathname === '/' + file) request.respond(answer);
          else request.continue();
        });
      });
      await page.goto(site.url);
      await waitInPage(page, () => phaseRunner.failure !== null, { timeout: 30000 });
      const shown = await page.evaluate(() => ({
        status: document.getElementById('status').innerText,
        loading: getComputedStyle(document.getElementById('loading')).display,
      }));
      assert.match(shown.status, new RegExp(`could not load ${file.replace('.', '\\.')}: ${said}`));
      assert.equal(shown.loading, 'none');
      await context.close();
    });
  }
});
