// The site on a web portal: each adapter with a stub of its portal's SDK that records what
// the game tells it, breaks that hold the next run, and SDKs that fail or are missing.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { openGame, serveAndLaunch, traceHas, waitInPage } from './browser.mjs';

const limit = { timeout: 120000 };

let site;
let browser;
serveAndLaunch((served, launched) => {
  site = served;
  browser = launched;
});

// Each stub records its calls in window.sdkCalls; a break ends when the test calls
// window.endBreak(). `fail` makes every call of the SDK throw. The YouTube stub keeps the
// records it is given in window.savedRecords, and its loadData answers with
// `progress.record`, or a record larger than YouTube keeps (`progress.huge`), or refuses
// (`progress.refuse`), or never answers (`progress.silent`); `progress.refuseSaves` makes
// every saveData fail.
function installStub(portal, fail, progress = { record: '' }) {
  // What the page's audio output carries, read beside its way to the speakers.
  const connect = AudioNode.prototype.connect;
  const taps = [];
  AudioNode.prototype.connect = function (target, ...rest) {
    const made = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      const analyser = this.context.createAnalyser();
      connect.call(this, analyser);
      taps.push(analyser);
    }
    return made;
  };
  window.outputPeak = () => Math.max(0, ...taps.map((analyser) => {
    const samples = new Float32Array(analyser.fftSize);
    analyser.getFloatTimeDomainData(samples);
    return samples.reduce((peak, sample) => Math.max(peak, Math.abs(sample)), 0);
  }));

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
    const saved = (window.savedRecords = []);
    const loaded = () => {
      if (progress.huge) return `{"a":"${'x'.repeat(3 * 1024 * 1024)}"}`;
      if (progress.refuse) throw new Error('the stub cannot load');
      return progress.silent ? new Promise(() => {}) : progress.record;
    };
    window.ytgame = {
      game: {
        firstFrameReady: record('firstFrameReady'), gameReady: record('gameReady'),
        loadData: async () => {
          calls.push('loadData');
          return loaded();
        },
        saveData: async (text) => {
          calls.push('saveData');
          if (progress.refuseSaves) throw new Error('the stub keeps nothing');
          saved.push(text);
        },
      },
      system: {
        isAudioEnabled: record('isAudioEnabled', true),
        onAudioEnabledChange: (listener) => { window.setAudioEnabled = listener; },
        onPause: (listener) => { window.portalPause = listener; },
        onResume: (listener) => { window.portalResume = listener; },
      },
    };
  }
}

// `lines`: every line of the page's console is pushed there.
async function portalGame(portal, query, { fail = false, progress, context, lines = [] } = {}) {
  const where = context || await browser.createBrowserContext();
  const game = await openGame(where, site.url, `?portal=${portal}&trace=1&seed=7&${query}`, {
    prepare: async (page) => {
      page.on('console', (message) => lines.push(message.text()));
      await page.evaluateOnNewDocument(installStub, portal, fail, progress);
    },
  });
  return { ...game, context: where };
}

const calls = (page) => page.evaluate(() => window.sdkCalls);
const waitForCall = (page, name, count = 1) =>
  waitInPage(page, (wanted) => window.sdkCalls.filter((c) => c === wanted[0]).length >= wanted[1],
    { arg: [name, count], timeout: 60000 });
// The first run's score is a new best.
const failTwice = 'wait 1\ntap PlayButton\nwait 45\ntap BackToTitleButton\nwait 2\ntap PlayButton\nwait 45\n';
// Paused, resumed, paused again and left for the title; then a run again.
const pauseTwice = 'wait 1\ntap PlayButton\nwait 1\ntap PauseButton\nwait 1\ntap ResumeButton\nwait 1\n' +
  'tap PauseButton\nwait 1\ntap BackToTitleButton\nwait 2\ntap PlayButton\nwait 45\n';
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
      // What reaches the speakers, sampled through the break: the title's music is silent.
      for (let sample = 0; sample < 10; ++sample) {
        await new Promise((resolve) => setTimeout(resolve, 150));
        assert.ok(await page.evaluate(() => window.outputPeak()) < 1e-4, 'the break was not silent');
      }
      assert.equal(await page.evaluate(() => phaseRunner.gameTime()), held, 'game time went on in the break');
      assert.deepEqual(await calls(page), [...loaded, 'gameplayStart', ...best, ad]);
      await page.evaluate(() => window.endBreak());
      await waitInPage(page, () => window.outputPeak() > 1e-3, { timeout: 30000 });
      await waitForCall(page, 'gameplayStop', 2);
      await waitInPage(page, () => phaseRunner.exitStatus !== null, { timeout: 60000 });
      assert.ok(await page.evaluate(() => phaseRunner.gameTime()) > held, 'the run did not go on after the break');
      const [, second] = await page.evaluate(() => phaseRunner.trace.filter((e) => e.event === 'result'));
      const stopped = second.newRecord ? best : ['gameplayStop'];
      assert.deepEqual(await calls(page), [...loaded, 'gameplayStart', ...best, ad, 'gameplayStart', ...stopped]);
      assert.deepEqual(problems, []);
      await context.close();
    });

    test(`${portal}: a pause stops the run and its resume plays on; a run left for the title from its pause stops once`, limit, async () => {
      const { page, problems, context } = await portalGame(portal, `speed=4&${script(pauseTwice)}`);
      await waitForCall(page, ad);
      assert.deepEqual(await calls(page), [...loaded, 'gameplayStart', 'gameplayStop', 'gameplayStart', 'gameplayStop', ad]);
      await page.evaluate(() => window.endBreak());
      await waitForCall(page, 'gameplayStart', 3);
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
    // The record is read before the first frame; what the game stores on its first start
    // may go back to the portal at any time.
    const told = (await calls(page)).filter((call) => call !== 'saveData');
    assert.deepEqual(told, ['isAudioEnabled', 'loadData', 'firstFrameReady', 'gameReady']);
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

// The level a stored record holds (the store's text, with the record under its own key).
const levelIn = (text) => {
  const [, record] = Object.entries(JSON.parse(text)).find(([key]) => key.endsWith('_HcgPlayerData'));
  return JSON.parse(record).level;
};
const labelShown = (page, text) => traceHas(page, { event: 'label', text }, 60000);

describe('youtube keeps the progress in place of the browser\'s storage', () => {
  let saved;
  let played; // a browser whose own storage holds level 2

  before(async () => {
    const { page, context } = await portalGame('youtube', 'autopilot=1&speed=12');
    await waitInPage(page, () => phaseRunner.exitStatus !== null, { timeout: 90000 });
    assert.equal(await page.evaluate(() => phaseRunner.exitStatus), 0);
    await waitInPage(page, () => window.savedRecords.length > 0 && Module.storageIdle());
    saved = (await page.evaluate(() => window.savedRecords)).at(-1);
    await page.close();
    played = context;
  });
  after(() => played?.close());

  test('the cleared level saved through saveData comes back through loadData in a browser that kept nothing', limit, async () => {
    assert.equal(levelIn(saved), 2);
    const { page, context } = await portalGame('youtube', '', { progress: { record: saved } });
    await labelShown(page, 'Level 2');
    await context.close();
  });

  const refused = [
    { name: 'damaged', progress: { record: '{"Production_HcgPlayerData":"{\\"level\\":9' }, said: /cannot be used \(it is not a JSON object\); kept as \/home\/web_user\/.*\.damaged-\d{8}T\d{6}Z-portal: the game starts with this browser's own record/ },
    { name: 'not a store', progress: { record: '[1,2]' }, said: /cannot be used \(it is not a JSON object\)/ },
    { name: 'not text', progress: { record: 42 }, said: /cannot be used \(it is not text\)/ },
    { name: 'empty', progress: { record: '' }, said: /keeps no progress yet/ },
    { name: 'larger than YouTube keeps', progress: { huge: true }, said: /cannot be used \(it is larger than 3145728 characters\)/ },
    { name: 'a load that fails', progress: { refuse: true }, said: /cannot be read \(the stub cannot load\)/ },
    { name: 'a load that never answers', progress: { silent: true }, said: /cannot be read \(it did not answer within 5 s\)/ },
  ];
  test('a record from the portal that cannot be used is said once; the game starts with the browser\'s own record, which stays', { timeout: 300000 }, async () => {
    for (const { name, progress, said } of refused) {
      const lines = [];
      const { page, problems } = await portalGame('youtube', '', { progress, context: played, lines });
      await labelShown(page, 'Level 2').catch((error) => assert.fail(`${name}: ${error.message}`));
      assert.equal(lines.filter((line) => said.test(line)).length, 1, `${name}:\n${lines.join('\n')}`);
      assert.deepEqual(problems, [], name);
      await page.close();
    }
  });

  test('a portal that keeps nothing: said once, and the browser keeps the cleared level', limit, async () => {
    const lines = [];
    const { page, context } = await portalGame('youtube', 'autopilot=1&speed=12', { progress: { record: '', refuseSaves: true }, lines });
    await waitInPage(page, () => phaseRunner.exitStatus !== null, { timeout: 90000 });
    assert.equal(await page.evaluate(() => phaseRunner.exitStatus), 0);
    await waitInPage(page, () => window.sdkCalls.filter((call) => call === 'saveData').length >= 2 && Module.storageIdle());
    assert.equal(lines.filter((line) => /the portal did not keep the progress \(the stub keeps nothing\): it is kept in this browser/.test(line)).length, 1, lines.join('\n'));
    const { page: next } = await openGame(context, site.url, '?trace=1');
    await labelShown(next, 'Level 2');
    await context.close();
  });

  test('a damaged record in a browser that kept nothing: the game starts afresh and keeps the record aside', limit, async () => {
    const { page, context } = await portalGame('youtube', '', { progress: { record: 'not a record' } });
    await labelShown(page, 'Level 1');
    await waitInPage(page, () => Module.storageIdle());
    const keys = await page.evaluate(() => new Promise((resolve, reject) => {
      const opened = indexedDB.open('/home/web_user');
      opened.onerror = () => reject(opened.error);
      opened.onsuccess = () => {
        const request = opened.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
        request.onsuccess = () => resolve(request.result);
      };
    }));
    const aside = keys.filter((key) => /\.damaged-\d{8}T\d{6}Z-portal$/.test(key));
    assert.equal(aside.length, 1, keys.join('\n'));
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
