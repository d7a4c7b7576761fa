// The page on screens of every shape: the game's picture reaches every edge of the window
// (no band of the page's black), PLAY answers a tap, and a phone's unsafe edges, as the
// browser reports them, keep the buttons clear while the picture still fills the page.
// The screenshots stay in build-web/screens, to be looked at.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launchBrowser, openGame, siteDir, startSite, waitInPage } from './browser.mjs';

const limit = { timeout: 120000 };
const screens = path.join(siteDir, '..', 'screens');
const query = `?trace=1&seed=7&script=${encodeURIComponent('wait 600\n')}`;

const shapes = [
  { name: '1280x720', width: 1280, height: 720 },
  { name: '1024x768', width: 1024, height: 768 },
  { name: '390x844', width: 390, height: 844, touch: true, ratio: 3 },
  { name: '844x390', width: 844, height: 390, touch: true, ratio: 3 },
  { name: '540x960', width: 540, height: 960 },
  { name: '390x844-notched', width: 390, height: 844, touch: true, insets: { top: 47, bottom: 34 } },
];

let site;
let browser;
before(async () => {
  mkdirSync(screens, { recursive: true });
  site = await startSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

const reaches = (page, fields, timeout = 30000) => waitInPage(page, (wanted) => phaseRunner.trace.some(
  (e) => Object.entries(wanted).every(([k, v]) => e[k] === v)), { arg: fields, timeout });

// The edges (two CSS pixels deep) of a page screenshot that are mostly the page's black.
async function bandedEdges(page, png) {
  return page.evaluate(async (base64) => {
    const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const { data, width, height } = context.getImageData(0, 0, bitmap.width, bitmap.height);
    const black = (x, y) => { const i = (y * width + x) * 4; return data[i] < 12 && data[i + 1] < 12 && data[i + 2] < 12; };
    const banded = (vertical, at) => {
      const length = vertical ? height : width;
      let dark = 0;
      for (let i = 0; i < length; ++i) dark += vertical ? black(at, i) : black(i, at);
      return dark * 10 > length * 9;
    };
    const edges = { left: [true, 0, 1], right: [true, width - 1, width - 2], top: [false, 0, 1], bottom: [false, height - 1, height - 2] };
    return Object.entries(edges).filter(([, [v, a, b]]) => banded(v, a) || banded(v, b)).map(([name]) => name);
  }, png);
}

// Each shown button's box on the page (CSS pixels from the top left), from its centre in
// the canvas's pixels and the page's own placement of the canvas.
const shownOnPage = (page) => page.evaluate(() => {
  const canvas = document.getElementById('canvas');
  const box = canvas.getBoundingClientRect();
  return phaseRunner.shownButtons().map((b) => ({
    name: b.name,
    x: box.left + (b.x * box.width) / canvas.width,
    y: box.top + ((canvas.height - b.y) * box.height) / canvas.height,
  }));
});

describe('the picture fills every shape of window', () => {
  for (const shape of shapes) {
    test(`a ${shape.name} page`, limit, async () => {
      const context = await browser.createBrowserContext();
      const { page, problems } = await openGame(context, site.url, query, {
        width: shape.width, height: shape.height, touch: !!shape.touch, deviceScaleFactor: shape.ratio ?? 1,
        prepare: shape.insets && (async (p) => {
          const session = await p.createCDPSession();
          await session.send('Emulation.setSafeAreaInsetsOverride', { insets: shape.insets });
        }),
      });
      await reaches(page, { event: 'view', name: 'TitleView' });
      await waitInPage(page, () => phaseRunner.shownButtons().some((b) => b.name === 'PlayButton'), { timeout: 10000 });
      await new Promise((resolve) => setTimeout(resolve, 1500));
      const title = await page.screenshot({ encoding: 'base64' });
      writeFileSync(path.join(screens, `${shape.name}-title.png`), Buffer.from(title, 'base64'));
      assert.deepEqual(await bandedEdges(page, title), [], 'a band of the page at these edges');

      const buttons = await shownOnPage(page);
      for (const b of buttons) {
        assert.ok(b.x > 0 && b.x < shape.width && b.y > (shape.insets?.top ?? 0) && b.y < shape.height - (shape.insets?.bottom ?? 0),
          `${b.name} at ${b.x}, ${b.y} is off the safe page`);
      }
      if (shape.insets) {
        const edges = await page.evaluate(() => phaseRunner.log.filter((l) => l.includes('[web] safe area:')));
        assert.ok(edges.some((l) => l.includes(`top ${shape.insets.top * (shape.ratio ?? 1)},`)), edges.join('\n'));
      }

      const play = buttons.find((b) => b.name === 'PlayButton');
      if (shape.touch) await page.touchscreen.tap(play.x, play.y);
      else await page.mouse.click(play.x, play.y);
      await reaches(page, { event: 'actor', state: 'Running' }, 10000);
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const running = await page.screenshot({ encoding: 'base64' });
      writeFileSync(path.join(screens, `${shape.name}-play.png`), Buffer.from(running, 'base64'));
      assert.deepEqual(await bandedEdges(page, running), [], 'a band of the page at these edges');
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});
