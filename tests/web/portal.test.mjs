// The site on a web portal: each adapter with a stub of its portal's SDK that records what
// the game tells it, breaks that hold the next run, and SDKs that fail or are missing.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { openGame, serveAndLaunch, waitInPage } from './browser.mjs';

const limit = { timeout: 120000 };

let site;
let browser;
serveAndLaunch((served, launched) => {
  site = served;
  browser = launched;
});

// Each stub records its calls in window.sdkCalls; a break ends when the test calls
// window.endBreak(). `fail` makes every call of the SDK throw.
function installStub(portal, fail) {
  const calls = (window.sdkCalls = []);
  const record = (name, value) => () => {
    calls.push(name);
    if (fail) throw new Error('the stub refuses');
    return value;
  };
  const breakUntilEnded = (name) => () => {
    calls.push(name);
    return new Promise((resolve) => { window.endBreak = resolve; });
  };
  if (portal === 'crazygames') {
    window.CrazyGames = { SDK: {
      init: record('init', Promise.resolve()),
      game: {
        settings: { muteAudio: false },
        addSettingsChangeListener: (listener) => { window.changeSettings = listener; },
        loadingStart: record('loadingStart'), loadingStop: record('loadingStop'),
        gameplayStart: record('gameplayStart'), gameplayStop: record('gameplayStop'), happytime: record('happytime'),
      },
      ad: { requestAd: (kind, callbacks) => {
        breakUntilEnded(`requestAd ${kind}`)().then(() => callbacks.adFinished());
      } },
    } };
  } else if (portal === 'poki') {
    window.PokiSDK = {
      init: record('init', Promise.resolve()), gameLoadingFinished: record('gameLoadingFinished'),
      gameplayStart: record('gameplayStart'), gameplayStop: record('gameplayStop'),
      commercialBreak: breakUntilEnded('commercialBreak'),
    };
  } else if (portal === 'youtube') {
    window.ytgame = {
      game: { firstFrameReady: record('firstFrameReady'), gameReady: record('gameReady') },
      system: {
        isAudioEnabled: record('isAudioEnabled', true),
        onAudioEnabledChange: (listener) => { window.setAudioEnabled = listener; },
        onPause: (listener) => { window.portalPause = listener; },
        onResume: (listener) => { window.portalResume = listener; },
      },
    };
  }
}

async function portalGame(portal, query, { fail = false } = {}) {
  const context = await browser.createBrowserContext();
  const game = await openGame(context, site.url, `?portal=${portal}&trace=1&seed=7&${query}`, {
    prepare: (page) => page.evaluateOnNewDocument(installStub, portal, fail),
  });
  return { ...game, context };
}

const calls = (page) => page.evaluate(() => window.sdkCalls);
const waitForCall = (page, name, count = 1) =>
  waitInPage(page, (wanted) => window.sdkCalls.filter((c) => c === wanted[0]).length >= wanted[1],
    { arg: [name, count], timeout: 60000 });
// The first run's score is a new best.
const failTwice = 'wait 1\ntap PlayButton\nwait 45\ntap BackToTitleButton\nwait 2\ntap PlayButton\nwait 45\n';
const script = (text) => `script=${encodeURIComponent(text)}`;

describe('a portal adapter tells its SDK the play', () => {
  const cases = [
    { portal: 'crazygames', loaded: ['init', 'loadingStart', 'loadingStop'], ad: 'requestAd midgame', best: ['gameplayStop', 'happytime'], cleared: ['gameplayStop', 'happytime'] },
    { portal: 'poki', loaded: ['init', 'gameLoadingFinished'], ad: 'commercialBreak', best: ['gameplayStop'], cleared: ['gameplayStop'] },
  ];
  for (const { portal, loaded, ad, best, cleared } of cases) {
    test(`${portal}: load, a new best that fails, a break that holds the next run until it ends, a run again`, limit, async () => {
      const { page, problems, context } = await portalGame(portal, `speed=8&${script(failTwice)}`);
      await waitForCall(page, ad);
      const held = await page.evaluate(() => phaseRunner.gameTime());
      await new Promise((resolve) => setTimeout(resolve, 1500));
      assert.equal(await page.evaluate(() => phaseRunner.gameTime()), held, 'game time went on in the break');
      assert.deepEqual(await calls(page), [...loaded, 'gameplayStart', ...best, ad]);
      await page.evaluate(() => window.endBreak());
      await waitForCall(page, 'gameplayStop', 2);
      await waitInPage(page, () => phaseRunner.exitStatus !== null, { timeout: 60000 });
      assert.ok(await page.evaluate(() => phaseRunner.gameTime()) > held, 'the run did not go on after the break');
      const [, second] = await page.evaluate(() => phaseRunner.trace.filter((e) => e.event === 'result'));
      const stopped = second.newRecord ? best : ['gameplayStop'];
      assert.deepEqual(await calls(page), [...loaded, 'gameplayStart', ...best, ad, 'gameplayStart', ...stopped]);
      assert.deepEqual(problems, []);
      await context.close();
    });

    test(`${portal}: a cleared run is a happy moment`, limit, async () => {
      const { page, context } = await portalGame(portal, 'autopilot=1&speed=12');
      await waitForCall(page, cleared.at(-1));
      const seen = await calls(page);
      assert.deepEqual(seen.slice(seen.indexOf('gameplayStart')), ['gameplayStart', ...cleared]);
      await context.close();
    });
  }

  test('youtube: the first frame and readiness once the title shows; the portal\'s pause holds the game, its resume shows the pause dialog and the player\'s tap goes on', limit, async () => {
    const { page, context } = await portalGame('youtube', script('wait 1\ntap PlayButton\nwait 100\n'));
    await waitForCall(page, 'gameReady');
    assert.deepEqual(await calls(page), ['isAudioEnabled', 'firstFrameReady', 'gameReady']);
    await waitInPage(page, () => phaseRunner.trace.some((e) => e.event === 'view' && e.name === 'MainView'));
    await waitInPage(page, () => phaseRunner.gameTime() > 3);
    await page.evaluate(() => window.portalPause());
    const paused = await page.evaluate(() => phaseRunner.gameTime());
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.equal(await page.evaluate(() => phaseRunner.gameTime()), paused);
    await page.evaluate(() => window.portalResume());
    await waitInPage(page, () => phaseRunner.shownButtons().some((b) => b.name === 'ResumeButton'), { timeout: 30000 });
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.equal(await page.evaluate(() => phaseRunner.gameTime()), paused, 'the game went on before the player\'s tap');
    const resume = (await page.evaluate(() => phaseRunner.shownButtons())).find((b) => b.name === 'ResumeButton');
    // A tap while the dialog still opens is not taken, as for a player: on a slow machine, tap again.
    let resumed = false;
    for (let tap = 0; tap < 5 && !resumed; ++tap) {
      await page.mouse.click(resume.x, 960 - resume.y);
      resumed = await page.waitForFunction((t) => phaseRunner.gameTime() > t + 0.2, { timeout: 6000, polling: 100 }, paused)
        .then(() => true, () => false);
    }
    assert.ok(resumed, 'the player\'s tap on Resume did not let the game go on');
    await context.close();
  });
});

describe('without a working SDK the game plays as the plain site', () => {
  const cases = [
    { name: 'a crazygames SDK that throws', portal: 'crazygames', fail: true, said: /crazygames SDK failed/ },
    { name: 'a poki SDK that throws', portal: 'poki', fail: true, said: /poki SDK failed/ },
    { name: 'no SDK on the page', portal: 'poki', stub: false, said: /no poki SDK on this page/ },
  ];
  for (const { name, portal, fail, stub = true, said } of cases) {
    test(`${name}: level 1 is cleared, and the console says so once`, limit, async () => {
      const context = await browser.createBrowserContext();
      const lines = [];
      const { page } = await openGame(context, site.url, `?portal=${portal}&seed=7&autopilot=1&speed=12`, {
        prepare: async (p) => {
          p.on('console', (message) => lines.push(message.text()));
          if (stub) await p.evaluateOnNewDocument(installStub, portal, fail);
        },
      });
      await waitInPage(page, () => phaseRunner.exitStatus !== null, { timeout: 90000 });
      assert.match(await page.evaluate(() => phaseRunner.lines.join('\n')), /level 1: clear/);
      assert.equal(lines.filter((line) => said.test(line)).length, 1, lines.join('\n'));
      await context.close();
    });
  }
});
