// The framework's services in a real browser: the web panel as a frame over the canvas,
// vibration through navigator.vibrate, and the platform the browser reports.
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { KnownDevices } from 'puppeteer-core';
import { serve } from '../../tools/web/serve.mjs';
import { automationSiteDir, coloursAt, launchBrowser, openGame, startSite, waitInPage } from './browser.mjs';

const limit = { timeout: 120000 };
// The panel's page fills it with this colour.
const PageColour = [0, 200, 100];

let site;
let other;
let browser;
const folders = [];
before(async () => {
  // The game's site with a page of its own origin beside it, and a second origin.
  const same = mkdtempSync(path.join(tmpdir(), 'webpanel-site-'));
  for (const name of readdirSync(automationSiteDir)) symlinkSync(path.join(automationSiteDir, name), path.join(same, name));
  const page = `<!doctype html><title>Panel</title><body style="margin:0;background:rgb(${PageColour})"></body>`;
  writeFileSync(path.join(same, 'panel.html'), page);
  const foreign = mkdtempSync(path.join(tmpdir(), 'webpanel-other-'));
  writeFileSync(path.join(foreign, 'other.html'), page.replace('Panel', 'Other'));
  folders.push(same, foreign);
  site = await startSite(same);
  other = await serve(foreign, 0);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  site?.server.close();
  other?.server.close();
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

// A fresh browser profile per test; `script` is the automation script's lines.
async function game(script, options = {}, maxSeconds = 110) {
  const context = await browser.createBrowserContext();
  const query = `?max-seconds=${maxSeconds}&script=${encodeURIComponent(script.join('\n'))}`;
  const opened = await openGame(context, site.url, query, options);
  return { ...opened, context };
}

const hasLine = (page, line, timeout) => waitInPage(page, (wanted) => phaseRunner.lines.includes(wanted), { arg: line, timeout });
const linesStarting = (page, prefix) => page.evaluate((p) => phaseRunner.lines.filter((l) => l.startsWith(p)), prefix);

// The panel's frame as the page lays it out (CSS pixels), or null while it is not shown.
const frameBox = (page) => page.evaluate(() => {
  const frame = document.querySelector('iframe');
  if (!frame || getComputedStyle(frame).display === 'none') return null;
  const { left, top, width, height } = frame.getBoundingClientRect();
  return { left, top, width, height };
});

// The text dialog's panel, in a 540 × 960 canvas: 820 × 1060 of the 1080 × 1920 canvas
// units, centred 40 units above the middle. `scale` is CSS pixels per 540-wide canvas.
function expectedBox(canvasLeft, scale) {
  return { left: canvasLeft + 65 * scale, top: 195 * scale, width: 410 * scale, height: 530 * scale };
}

function assertNear(actual, expected, slack, what) {
  for (const key of Object.keys(expected)) {
    assert.ok(Math.abs(actual[key] - expected[key]) <= slack, `${what}: ${key} is ${actual[key]}, not ${expected[key]} (${JSON.stringify(actual)})`);
  }
}

// Each change of the panel frame's display, and its removal, as the page saw them.
function recordFrameHistory() {
  window.frameHistory = [];
  document.addEventListener('DOMContentLoaded', () => {
    const note = (what) => {
      if (frameHistory[frameHistory.length - 1] !== what) frameHistory.push(what);
    };
    new MutationObserver((records) => {
      for (const record of records) {
        if (record.type === 'attributes' && record.target.tagName === 'IFRAME') note(record.target.style.display);
        for (const node of record.removedNodes ?? []) if (node.tagName === 'IFRAME') note('removed');
      }
    }).observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ['style'] });
  });
}

const isPageColour = ([r, g, b]) => Math.abs(r - PageColour[0]) + Math.abs(g - PageColour[1]) + Math.abs(b - PageColour[2]) < 12;

// Points just inside and just outside each edge of `box`, and its centre.
function probes(box, by = 5) {
  const { left, top, width, height } = box;
  const midX = left + width / 2;
  const midY = top + height / 2;
  return {
    inside: [{ x: midX, y: midY }, { x: left + by, y: midY }, { x: left + width - by, y: midY }, { x: midX, y: top + by }, { x: midX, y: top + height - by }],
    outside: [{ x: left - by, y: midY }, { x: left + width + by, y: midY }, { x: midX, y: top - by }, { x: midX, y: top + height + by }],
  };
}

async function assertPanelDrawnAt(page, box, ratio) {
  const png = await page.screenshot();
  const { inside, outside } = probes(box);
  const colours = await coloursAt(page, png, [...inside, ...outside], ratio);
  colours.slice(0, inside.length).forEach((c, i) => assert.ok(isPageColour(c), `inside point ${JSON.stringify(inside[i])} is ${c}, not the page's colour`));
  colours.slice(inside.length).forEach((c, i) => assert.ok(!isPageColour(c), `outside point ${JSON.stringify(outside[i])} shows the page`));
}

describe('the web panel', () => {
  test('shows a page of its origin inside its rectangle, follows a resize, and hides with its dialog', limit, async () => {
    // A window wider than the game's column, at pixel ratio 2: the canvas is letterboxed.
    const ratio = 2;
    const url = `${site.url}panel.html`;
    const { page, problems, context } = await game(['wait 1', `webpanel ${url}`, 'webpanel-js document.title', 'wait 100'],
      { width: 900, height: 960, deviceScaleFactor: ratio, prepare: (p) => p.evaluateOnNewDocument(recordFrameHistory) });
    await hasLine(page, `webpanel: loaded ${url}`);
    await hasLine(page, 'webpanel-js: Panel');

    // Shown once its dialog has faded in, over the canvas that starts at x 180.
    await waitInPage(page, () => document.querySelector('iframe')?.style.display === 'block', { timeout: 20000 });
    const first = expectedBox(180, 1);
    assertNear(await frameBox(page), first, 1, 'letterboxed');
    await assertPanelDrawnAt(page, first, ratio);

    // A taller window: the column is 675 × 1200 from x 12.5, and the panel grows with it.
    await page.setViewport({ width: 700, height: 1200, deviceScaleFactor: ratio });
    const resized = expectedBox(12.5, 1.25);
    await waitInPage(page, ({ left, width }) => {
      const box = document.querySelector('iframe').getBoundingClientRect();
      return Math.abs(box.left - left) <= 1 && Math.abs(box.width - width) <= 1;
    }, { arg: resized, timeout: 20000 });
    assertNear(await frameBox(page), resized, 1, 'resized');
    await assertPanelDrawnAt(page, resized, ratio);

    // A tap on the dimmer above the dialog's card closes the dialog, and the page goes with it.
    await page.mouse.click(350, 40);
    await waitInPage(page, () => !document.querySelector('iframe') || document.querySelector('iframe').style.display === 'none', { timeout: 20000 });
    const [centre] = await coloursAt(page, await page.screenshot(), [probes(resized).inside[0]], ratio);
    assert.ok(!isPageColour(centre), 'the page is still drawn after its dialog closed');
    // Hidden as the dialog starts to fade out, before the dialog is gone.
    await waitInPage(page, () => frameHistory.includes('removed'), { timeout: 20000 });
    assert.deepEqual(await page.evaluate(() => frameHistory), ['block', 'none', 'removed']);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a script answers in a page of its origin, and has no value where it fails or the origin is another', limit, async () => {
    const foreign = `${other.url}other.html`;
    const { page, context } = await game([
      'wait 1', `webpanel ${site.url}panel.html`, 'webpanel-js 6 * 7', 'webpanel-js no.such.thing',
      `webpanel ${foreign}`, 'webpanel-js document.title', 'quit',
    ]);
    await waitInPage(page, () => phaseRunner.exitStatus !== null);
    assert.equal(await page.evaluate(() => phaseRunner.exitStatus), 0);
    assert.deepEqual(await linesStarting(page, 'webpanel-js:'), ['webpanel-js: 42', 'webpanel-js: no value', 'webpanel-js: no value']);
    assert.ok((await linesStarting(page, 'webpanel: loaded')).includes(`webpanel: loaded ${foreign}`));
    const log = await page.evaluate(() => phaseRunner.log.join('\n'));
    assert.match(log, /\[web\] cannot run a script in the web panel's page http:\/\/127\.0\.0\.1:\d+\/panel\.html: the script failed/);
    assert.match(log, new RegExp(`\\[web\\] cannot run a script in the web panel's page ${foreign}: it is of another origin`));
    await context.close();
  });
});

describe('device services', () => {
  const vibrations = ['vibrate light', 'vibrate heavy', 'vibrate burst', 'quit'];
  const cases = [
    {
      name: 'vibration goes to navigator.vibrate with the three lengths',
      stub: () => {
        window.vibrated = [];
        Object.defineProperty(navigator, 'vibrate', { value: (length) => { window.vibrated.push(length); return true; } });
      },
      support: 'Web',
      lengths: [2, 5, 10],
    },
    {
      name: 'a browser without navigator.vibrate does not support vibration',
      stub: () => {
        window.vibrated = [];
        delete Navigator.prototype.vibrate;
      },
      support: 'NotSupport',
      lengths: [],
    },
  ];
  for (const c of cases) {
    test(c.name, limit, async () => {
      const { page, problems, context } = await game(vibrations, { prepare: (p) => p.evaluateOnNewDocument(c.stub) }, 30);
      await waitInPage(page, () => phaseRunner.exitStatus !== null);
      assert.equal(await page.evaluate(() => phaseRunner.exitStatus), 0);
      assert.deepEqual(await linesStarting(page, 'vibrate'), ['light', 'heavy', 'burst'].map((s) => `vibrate ${s}: ${c.support}`));
      assert.deepEqual(await page.evaluate(() => window.vibrated), c.lengths);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  const desktopAgent = 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36';
  const platforms = [
    { name: 'an Android phone', prepare: (p) => p.emulate(KnownDevices['Pixel 5']), platform: 'Android' },
    { name: 'an iPhone', prepare: (p) => p.emulate(KnownDevices['iPhone 13']), platform: 'iOS' },
    {
      name: 'an Android browser that says so only in its client hints',
      prepare: (p) => p.setUserAgent({
        userAgent: desktopAgent,
        userAgentMetadata: { platform: 'Android', platformVersion: '14', architecture: '', model: 'Pixel 8', mobile: true, brands: [] },
      }),
      platform: 'Android',
    },
    { name: 'a desktop browser', prepare: (p) => p.setUserAgent({ userAgent: desktopAgent }), platform: 'Desktop' },
  ];
  for (const c of platforms) {
    test(`the platform of ${c.name} is ${c.platform}`, limit, async () => {
      const { page, context } = await game(['quit'], { prepare: c.prepare }, 30);
      await waitInPage(page, () => phaseRunner.exitStatus !== null);
      const line = await page.evaluate(() => phaseRunner.log.find((l) => l.includes('[web] platform')));
      assert.match(line ?? '', new RegExp(`\\[web\\] platform ${c.platform},`));
      await context.close();
    });
  }
});
