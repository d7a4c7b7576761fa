// The progress in the browser's own storage, against what a browser really does: two tabs
// of the game that save at once, and a storage that throws or never answers.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { openGame, serveAndLaunch, traceHas, waitInPage } from './browser.mjs';

const limit = { timeout: 120000 };
// The title's volume button in a 540 × 960 page.
const Volume = { x: 185, y: 830 };

let site;
let browser;
serveAndLaunch((served, launched) => {
  site = served;
  browser = launched;
});

const titleShown = (page) => traceHas(page, { event: 'view', name: 'TitleView' });
const volumes = (page) => page.evaluate(() => phaseRunner.trace.filter((e) => e.event === 'volume').map((e) => e.level));

async function tapVolume(page) {
  const before = (await volumes(page)).length;
  await page.mouse.click(Volume.x, Volume.y);
  await waitInPage(page, (n) => phaseRunner.trace.filter((e) => e.event === 'volume').length > n,
    { arg: before, timeout: 10000 });
  return (await volumes(page)).at(-1);
}

// Warnings on the page's console about the progress not being kept.
function refusals(page) {
  const said = [];
  page.on('console', (message) => {
    const warning = message.type() === 'warn' || message.type() === 'warning';
    if (warning && message.text().includes('refused to keep')) said.push(message.text());
  });
  return said;
}

describe('two tabs of the game', () => {
  test('an older tab that saves later keeps the level the other tab cleared', limit, async () => {
    const context = await browser.createBrowserContext();
    const { page: older } = await openGame(context, site.url, '?trace=1');
    await titleShown(older);

    const { page: newer } = await openGame(context, site.url, '?autopilot=1&seed=7&speed=12');
    await waitInPage(newer, () => phaseRunner.exitStatus !== null, { timeout: 90000 });
    assert.equal(await newer.evaluate(() => phaseRunner.exitStatus), 0);
    await waitInPage(newer, () => Module.storageIdle());

    // A page in the background gets no frames: the older tab is brought back first.
    await older.bringToFront();
    const chosen = await tapVolume(older);
    await waitInPage(older, () => Module.storageIdle() && Module.storageFailures === 0);

    const { page: next } = await openGame(context, site.url, '?trace=1');
    await traceHas(next, { event: 'label', text: 'Level 2' });
    assert.equal((await volumes(next))[0], chosen, 'the older tab\'s own change was lost');
    await context.close();
  });
});

// Each way a browser's storage can fail a save, with what lifts it again.
const refusingStorages = [
  {
    name: 'IndexedDB put throws',
    stub: () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('the disk is full', 'QuotaExceededError');
      };
      window.liftStub = () => { IDBObjectStore.prototype.put = put; };
    },
  },
  {
    name: 'indexedDB.open throws',
    stub: () => {
      const open = IDBFactory.prototype.open;
      IDBFactory.prototype.open = function () {
        throw new DOMException('storage is off', 'SecurityError');
      };
      window.liftStub = () => { IDBFactory.prototype.open = open; };
    },
  },
  {
    // Every write is dropped without a word, so IndexedDB's copy never calls back.
    name: 'a write that never ends',
    stub: () => {
      const transaction = IDBDatabase.prototype.transaction;
      let stuck = true;
      IDBDatabase.prototype.transaction = function (names, mode) {
        const opened = transaction.call(this, names, mode);
        if (stuck && mode === 'readwrite') setTimeout(() => { try { opened.abort(); } catch { /* ended */ } });
        return opened;
      };
      window.liftStub = () => { stuck = false; };
    },
  },
];

// The stored record as IndexedDB holds it, read past the game.
const storedRecord = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('/home/web_user');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const get = open.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA')
      .get('/home/web_user/.local/share/phase-runner/prefs.json');
    get.onerror = () => reject(get.error);
    get.onsuccess = () => resolve(get.result ? JSON.parse(new TextDecoder().decode(get.result.contents)) : null);
  };
}));

async function refusingGame(storage, query) {
  const context = await browser.createBrowserContext();
  let said = [];
  const { page } = await openGame(context, site.url, query, {
    prepare: async (p) => {
      said = refusals(p);
      await p.evaluateOnNewDocument(storage.stub);
    },
  });
  return { page, context, said };
}

describe('a browser storage that refuses the progress', () => {
  for (const storage of refusingStorages) {
    test(`${storage.name}: said to the player once, and a later save is kept`, limit, async () => {
      // The first save comes by itself: the volume that a first start stores.
      const { page, context, said } = await refusingGame(storage, '?trace=1');
      await traceHas(page, { event: 'dialog-open', name: 'HcgMessageModal' }, 15000);
      await waitInPage(page, () => Module.storageIdle(), { timeout: 15000 });
      assert.equal(said.length, 1, said.join('\n'));
      assert.equal(await storedRecord(page).catch(() => null), null);

      await page.evaluate(() => window.liftStub());
      // Tried again by itself a few seconds later, and now kept.
      await waitInPage(page, () => new Promise((back) => Module.afterStorageSettles((failed) => back(!failed))),
        { timeout: 15000 });
      const stored = await storedRecord(page);
      assert.ok(stored && 'Production-AudioVolume' in stored, JSON.stringify(stored));
      assert.equal(said.length, 1, said.join('\n'));
      await context.close();
    });
  }

  for (const storage of refusingStorages) {
    test(`${storage.name}: a run that could not keep its progress exits non-zero`, limit, async () => {
      const { page, context } = await refusingGame(storage, '?trace=1&max-seconds=3');
      await waitInPage(page, () => phaseRunner.exitStatus !== null, { timeout: 30000 });
      assert.notEqual(await page.evaluate(() => phaseRunner.exitStatus), 0, 'the progress was lost, yet the run looked fine');
      await context.close();
    });
  }
});
