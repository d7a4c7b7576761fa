// The page's one interface to a web portal around the game. It picks the adapter (the
// build's setting, or ?portal= where that portal's SDK is already on the page), tells it
// the loading and the run's moments, asks its breaks before a run, and gives the game the
// portal's holds and mutes through the host. Without an adapter nothing changes; a missing
// or failing SDK is said once on the console and the game plays on as on the plain site.
//
// window.portal.attach(Module) once the program runs; .loadingFinished() when the title
// shows; Module.onPlayMoment(name) is how the host tells the run's moments; .progress is
// the portal's keeping of the progress record, for the page's storage.
'use strict';

window.portal = (function () {
  const adapters = window.portalAdapters || {};
  const setting = document.querySelector('meta[name="portal"]');
  const built = setting ? setting.content : '';
  const asked = new URLSearchParams(window.location.search).get('portal');
  const breakEvery = Number(setting && setting.dataset.breakEvery) || 0;

  let name = '';
  if (built) name = built;
  else if (asked && Object.hasOwn(adapters, asked) && adapters[asked].find()) name = asked;
  else if (asked) console.info(`[portal] no ${asked} SDK on this page: the game runs on its own`);

  // The host's side: what the portal holds the game for, and whether it muted it.
  let module = null;
  const holds = new Set();
  let muted = false;
  // Heard by the host as an embedding page's out of view and sound off are.
  const tell = () => module && module._pr_embedder_state(holds.size > 0 ? 1 : 0, muted ? 1 : 0);
  const game = {
    hold(reason, held) {
      if (held) holds.add(reason);
      else holds.delete(reason);
      tell();
    },
    mute(on) {
      muted = on;
      tell();
    },
  };

  // The adapter, once its SDK has started; calls made before wait for it, in order.
  let adapter = null;
  let failed = false;
  function fail(error) {
    if (failed) return;
    failed = true;
    adapter = null;
    holds.clear();
    game.hold('', false);
    console.warn(`[portal] the ${name} SDK failed (${error && error.message ? error.message : error}): the game plays on without it`);
  }
  async function findSdk() {
    const found = adapters[name] && adapters[name].find();
    if (found || !adapters[name]) return found;
    const url = setting && setting.dataset.sdk;
    if (!url) return null;
    await new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = url;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${url} did not load`));
      document.head.appendChild(script);
    });
    return adapters[name].find();
  }
  let ready = Promise.resolve();
  if (name) {
    ready = findSdk()
      .then((sdk) => {
        if (!sdk) throw new Error(adapters[name] ? 'its SDK is not on the page' : 'no such portal');
        return adapters[name].start(sdk, game);
      })
      .then((started) => { adapter = started; }, fail);
  }
  // Runs the adapter's `method` when it is there; a throw or a refused promise ends the adapter.
  function use(method, ...args) {
    if (!name) return Promise.resolve();
    return ready.then(() => {
      if (!adapter || !adapter[method]) return undefined;
      try {
        return Promise.resolve(adapter[method](...args)).catch(fail);
      } catch (error) {
        fail(error);
        return undefined;
      }
    });
  }

  // The progress kept by the portal, for the page's storage: a failure there is the
  // storage's to say and leaves the adapter as it is.
  function ask(method, ...args) {
    return ready.then(() => (adapter && adapter[method] ? adapter[method](...args) : undefined));
  }

  use('loadingStarted');
  let runs = 0;
  function breakDue() {
    if (breakEvery > 0) return runs > 1 && (runs - 1) % breakEvery === 0;
    return Boolean(adapter && adapter.breakDue && adapter.breakDue(runs));
  }
  // A break holds the run before it starts: time stands still and the sound is off until
  // the portal says the break is over, failed or was skipped.
  function runStarted() {
    ++runs;
    if (!adapter || !adapter.breakBeforeRun || !breakDue()) {
      use('runStarted');
      return;
    }
    game.hold('break', true);
    use('breakBeforeRun').finally(() => {
      game.hold('break', false);
      use('runStarted');
    });
  }
  const moments = {
    runStarted,
    runFailed: () => use('runStopped'),
    runCleared: () => {
      use('runStopped');
      use('happyMoment');
    },
    runStopped: () => use('runStopped'),
    // A paused run that goes on is play again, but no new run: no break comes before it.
    runResumed: () => use('runStarted'),
    newBest: () => use('happyMoment'),
  };

  return {
    name: () => (adapter ? name : ''),
    attach(program) {
      module = program;
      module.onPlayMoment = (moment) => moments[moment] && moments[moment]();
      if (name) tell();
    },
    loadingFinished() {
      use('firstFrame');
      use('loadingFinished');
    },
    // load() gives the progress record the portal keeps ('' when none yet; undefined when
    // this portal keeps none), save(text) hands it a new one (app/web/pre.js).
    progress: {
      load: () => ask('loadProgress'),
      save: (text) => ask('saveProgress', text),
    },
  };
})();
