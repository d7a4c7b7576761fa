// The mouse and the finger on pages of every shape and pixel ratio: each lands where the
// game draws the button under it, on the title and on the failure dialog.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { openGame, serveAndLaunch, waitInPage } from './browser.mjs';

const limit = { timeout: 120000 };
// The game runs sixteen ticks per animation frame, so a run that is not steered fails (it
// falls through a fence floor some 30 game seconds in) within a few seconds of real time;
// the script only waits, the pointers are the page's.
const query = `?trace=1&seed=7&speed=16&script=${encodeURIComponent('wait 600\n')}`;

const pages = [
  { width: 1280, height: 720, ratio: 1 },
  { width: 1280, height: 720, ratio: 2 },
  { width: 1920, height: 1080, ratio: 1 },
  { width: 1920, height: 1080, ratio: 2 },
  { width: 1024, height: 768, ratio: 1 },
  { width: 720, height: 1280, ratio: 1 },
  { width: 720, height: 1280, ratio: 2 },
  { width: 390, height: 844, ratio: 1 },
  { width: 390, height: 844, ratio: 3 },
  { width: 844, height: 390, ratio: 3 },
];

let site;
let browser;
serveAndLaunch((served, launched) => {
  site = served;
  browser = launched;
});

const count = (page, fields) => page.evaluate((wanted) => phaseRunner.trace.filter(
  (e) => Object.entries(wanted).every(([k, v]) => e[k] === v)).length, fields);
const reaches = (page, fields, n, timeout = 30000) => waitInPage(page, ([wanted, least]) => phaseRunner.trace.filter(
  (e) => Object.entries(wanted).every(([k, v]) => e[k] === v)).length >= least, { arg: [fields, n], timeout });
// Game time passes: a dialog's opening has finished, or a click has had its chance to act.
const settle = async (page, seconds) => {
  const now = await page.evaluate(() => phaseRunner.gameTime());
  await waitInPage(page, (until) => phaseRunner.gameTime() >= until, { arg: now + seconds, timeout: 10000 });
};

// Where the page shows a point of the canvas's drawing (pixels from its bottom left): the
// browser's own placement of the canvas, whatever the game believes.
const onPage = (page, { x, y }) => page.evaluate((p) => {
  const canvas = document.getElementById('canvas');
  const box = canvas.getBoundingClientRect();
  return { x: box.left + (p.x * box.width) / canvas.width, y: box.top + ((canvas.height - p.y) * box.height) / canvas.height };
}, { x, y });

// The page point of the topmost shown button named `name`, once one is shown.
async function button(page, name) {
  await waitInPage(page, (wanted) => phaseRunner.shownButtons().some((b) => b.name === wanted), { arg: name, timeout: 10000 });
  const found = await page.evaluate((wanted) => phaseRunner.shownButtons().find((b) => b.name === wanted), name);
  return onPage(page, found);
}

// A point of a dialog's dimmed background, above its card.
const dimmed = (page) => page.evaluate(() => {
  const canvas = document.getElementById('canvas');
  return { x: canvas.width / 2, y: canvas.height * 0.96 };
}).then((p) => onPage(page, p));

const click = (page, { x, y }) => page.mouse.click(x, y);

describe('pointers land on what is drawn under them', () => {
  for (const { width, height, ratio } of pages) {
    test(`in a ${width} × ${height} page at pixel ratio ${ratio}`, limit, async () => {
      const context = await browser.createBrowserContext();
      const { page, problems } = await openGame(context, site.url, query,
        { width, height, deviceScaleFactor: ratio, touch: true });
      const title = { event: 'view', name: 'TitleView' };
      await reaches(page, title, 1);

      // The information dialog closes on a click beside its card.
      await click(page, await button(page, 'AppInfoButton'));
      await reaches(page, { event: 'dialog-open', name: 'HcgAppInfoModal' }, 1, 10000);
      await settle(page, 0.5);
      await click(page, await dimmed(page));
      await reaches(page, { event: 'dialog-closed', name: 'HcgAppInfoModal' }, 1, 10000);
      await settle(page, 0.5);

      // A click on PLAY starts a run.
      await click(page, await button(page, 'PlayButton'));
      await reaches(page, { event: 'actor', state: 'Running' }, 1, 10000);

      // The failure dialog keeps itself open on a click beside its card, and its Title goes back.
      await reaches(page, { event: 'dialog-open', name: 'HcgResultModal' }, 1, 60000);
      await settle(page, 0.5);
      await click(page, await dimmed(page));
      await settle(page, 1);
      assert.equal(await count(page, { event: 'dialog-closed', name: 'HcgResultModal' }), 0,
        'a click beside the failure dialog\'s card closed it');
      await click(page, await button(page, 'BackToTitleButton'));
      await reaches(page, { event: 'dialog-closed', name: 'HcgResultModal' }, 1, 10000);
      await reaches(page, title, 2, 10000);
      await settle(page, 0.5);

      // A touch on PLAY starts the next run.
      const play = await button(page, 'PlayButton');
      await page.touchscreen.tap(play.x, play.y);
      await reaches(page, { event: 'actor', state: 'Running' }, 2, 10000);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});
