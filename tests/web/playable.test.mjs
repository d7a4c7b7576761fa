// The single-file playable ad: it makes no request, plays from file://, and hears the ad
// containers it may run in (MRAID, Meta's, ironSource's dapi, or none).
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launchBrowser, openGame, traceHas, waitInPage } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const file = process.env.PR_WEB_PLAYABLE || path.join(root, 'build-web/playable/phase-runner.html');
const url = pathToFileURL(file).href;
const settings = JSON.parse(readFileSync(path.join(root, 'app/web/playable/settings.json'), 'utf8'));
const limit = { timeout: 120000 };
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What the host last said of the embedding page's news.
const lastEmbedderLine = (page) => page.evaluate(() => phaseRunner.log.filter((l) => l.includes('embedding page')).at(-1));

let browser;
before(async () => {
  assert.ok(existsSync(file), `no playable at ${file} (tools/web.sh builds it)`);
  browser = await launchBrowser();
});
after(async () => browser?.close());

// Every request but the document itself is refused and listed.
async function refuseRequests(page, refused) {
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.isNavigationRequest() && request.frame() === page.mainFrame()) return request.continue();
    refused.push(request.url().slice(0, 80));
    return request.abort();
  });
}

async function freshPlayable(query, stub) {
  const context = await browser.createBrowserContext();
  const refused = [];
  const game = await openGame(context, url, query, {
    prepare: async (page) => {
      await refuseRequests(page, refused);
      if (stub) await page.evaluateOnNewDocument(stub);
    },
  });
  return { ...game, context, refused };
}

describe('the playable file', () => {
  test('the autopilot clears level 1 with no request and no console error', limit, async () => {
    const { page, problems, context, refused } = await freshPlayable('?autopilot=1&seed=7&speed=12');
    await waitInPage(page, () => phaseRunner.exitStatus !== null, { timeout: 90000 });
    const run = await page.evaluate(() => ({ status: phaseRunner.exitStatus, lines: phaseRunner.lines }));
    assert.equal(run.status, 0, run.lines.join('\n'));
    assert.match(run.lines.join('\n'), /level 1: clear/);
    assert.deepEqual(refused, []);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('keeps its progress in memory when the browser refuses storage', limit, async () => {
    const refuse = () => {
      const open = () => { throw new DOMException('storage is off here', 'SecurityError'); };
      Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => ({ open }) });
    };
    const { page, problems, context, refused } = await freshPlayable('?autopilot=1&seed=7&speed=12&levels=1-2', refuse);
    await waitInPage(page, () => phaseRunner.exitStatus !== null, { timeout: 90000 });
    const run = await page.evaluate(() => ({ status: phaseRunner.exitStatus, lines: phaseRunner.lines.join('\n') }));
    assert.equal(run.status, 0, run.lines);
    assert.match(run.lines, /level 1: clear[\s\S]*level 2: clear/);
    assert.deepEqual(refused, []);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

// Each container as the page meets it: a stub that records what the page asks of it.
// `ready` fires its ready event; `hide`/`show` say it went out of and back into view.
const containers = [
  {
    name: 'MRAID',
    stub: () => {
      const listeners = {};
      let state = 'loading';
      window.calls = [];
      window.mraid = {
        getState: () => state,
        isViewable: () => true,
        addEventListener: (name, listener) => (listeners[name] ||= []).push(listener),
        removeEventListener: () => {},
        open: (link) => window.calls.push(['open', link]),
      };
      window.fire = (name, ...values) => {
        if (name === 'ready') state = 'default';
        for (const listener of listeners[name] || []) listener(...values);
      };
    },
    ready: () => fire('ready'),
    hide: () => fire('viewableChange', false),
    show: () => fire('viewableChange', true),
    mute: () => fire('audioVolumeChange', 0),
    unmute: () => fire('audioVolumeChange', 60),
    cta: [['open', settings.storeUrls.other]],
  },
  {
    name: 'MRAID by exposure',
    stub: null, // the MRAID stub, already ready
    ready: null,
    hide: () => fire('exposureChange', 0, null, null),
    show: () => fire('exposureChange', 100, null, null),
    cta: [['open', settings.storeUrls.other]],
  },
  {
    name: 'dapi',
    stub: () => {
      const listeners = {};
      let ready = false;
      window.calls = [];
      window.dapi = {
        isReady: () => ready,
        isViewable: () => true,
        addEventListener: (name, listener) => (listeners[name] ||= []).push(listener),
        removeEventListener: () => {},
        openStoreUrl: (...values) => window.calls.push(['openStoreUrl', ...values]),
      };
      window.fire = (name, ...values) => {
        if (name === 'ready') ready = true;
        for (const listener of listeners[name] || []) listener(...values);
      };
    },
    ready: () => fire('ready'),
    hide: () => fire('viewabilityChange', { isViewable: false }),
    show: () => fire('viewabilityChange', { isViewable: true }),
    mute: () => fire('audioVolumeChange', 0),
    unmute: () => fire('audioVolumeChange', 60),
    cta: [['openStoreUrl']],
  },
  {
    name: 'Meta',
    stub: () => {
      window.calls = [];
      window.FbPlayableAd = { onCTAClick: (...values) => window.calls.push(['onCTAClick', ...values]) };
    },
    cta: [['onCTAClick']],
  },
  {
    name: 'ExitApi',
    stub: () => {
      window.calls = [];
      window.ExitApi = { exit: (...values) => window.calls.push(['exit', ...values]) };
    },
    cta: [['exit']],
  },
  {
    name: 'no container',
    stub: () => {
      window.calls = [];
      window.open = (...values) => window.calls.push(['window.open', ...values]);
    },
    cta: [['window.open', settings.storeUrls.other, '_blank', 'noopener,noreferrer']],
  },
];
containers[1].stub = new Function(`(${containers[0].stub})(); window.mraid.getState = () => 'default';`);

describe('in an ad container', () => {
  for (const container of containers.filter((c) => c.ready)) {
    test(`${container.name}: the game waits for the container to be ready`, limit, async () => {
      const { page, context } = await freshPlayable('?trace=1&seed=7', container.stub);
      await pause(1500);
      assert.equal(await page.evaluate(() => typeof Module._pr_game_time), 'undefined', 'the program started before ready');
      await page.evaluate(container.ready);
      await traceHas(page, { event: 'view', name: 'TitleView' });
      await context.close();
    });
  }

  for (const container of containers.filter((c) => c.mute)) {
    test(`${container.name}: its sound turned off silences the game, which runs on`, limit, async () => {
      const { page, problems, context } = await freshPlayable('?trace=1&seed=7', container.stub);
      if (container.ready) await page.evaluate(container.ready);
      await traceHas(page, { event: 'label', text: 'Level 1' });
      await page.evaluate(container.mute);
      assert.match(await lastEmbedderLine(page), /: the game is running and silent/);
      const mutedAt = await page.evaluate(() => phaseRunner.gameTime());
      await waitInPage(page, (t) => phaseRunner.gameTime() > t + 0.2, { arg: mutedAt, timeout: 10000 });
      await page.evaluate(container.unmute);
      assert.match(await lastEmbedderLine(page), /: the game is running and heard/);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  for (const container of containers.filter((c) => c.hide)) {
    test(`${container.name}: out of view stops the game clock and the sound; back in view it runs`, limit, async () => {
      const { page, problems, context } = await freshPlayable('?trace=1&seed=7', container.stub);
      if (container.ready) await page.evaluate(container.ready);
      await traceHas(page, { event: 'label', text: 'Level 1' });
      await page.evaluate(container.hide);
      const hiddenAt = await page.evaluate(() => phaseRunner.gameTime());
      await pause(1000);
      assert.equal(await page.evaluate(() => phaseRunner.gameTime()), hiddenAt);
      assert.match(await lastEmbedderLine(page), /out of view .*: the game is paused and silent/);
      await page.evaluate(container.show);
      await waitInPage(page, (t) => phaseRunner.gameTime() > t + 0.2, { arg: hiddenAt, timeout: 10000 });
      assert.match(await lastEmbedderLine(page), /: the game is running and heard/);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  test('MRAID: a run in play that comes back into view waits in the pause dialog', limit, async () => {
    const { page, problems, context } = await freshPlayable('?trace=1&seed=7', containers[0].stub);
    await page.evaluate(containers[0].ready);
    await traceHas(page, { event: 'view', name: 'TitleView' });
    await page.mouse.click(270, 520); // PLAY
    await traceHas(page, { event: 'actor', state: 'Running' });
    await page.evaluate(containers[0].hide);
    await page.evaluate(containers[0].show);
    await waitInPage(page, () => phaseRunner.trace.some((e) => e.event === 'dialog-open' && /Pause/.test(e.name)),
      { timeout: 10000 });
    assert.deepEqual(problems, []);
    await context.close();
  });

  for (const container of containers) {
    test(`${container.name}: after the first run the end card's button is the call to action, once a tap`, limit, async () => {
      const { page, problems, context, refused } = await freshPlayable('?autopilot=1&seed=7&speed=12', container.stub);
      if (container.ready) await page.evaluate(container.ready);
      await waitInPage(page, () => !document.getElementById('end-card').hidden, { timeout: 90000 });
      assert.deepEqual(await page.evaluate(() => window.calls), []);
      await page.click('#end-card-button');
      assert.deepEqual(await page.evaluate(() => window.calls), container.cta);
      await page.click('#end-card-button');
      assert.deepEqual(await page.evaluate(() => window.calls), [...container.cta, ...container.cta]);
      assert.deepEqual(refused, []);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});
