// The page around the game: its layout, the query as a command line, what the program
// prints, audio unlocking, failures, and the offline cache.
//
// What a test or an embedding page can read: window.phaseRunner.lines (the automation's
// lines), .trace (the trace's events, parsed), .log (the game's log lines), .exitStatus
// (null while running), .gameTime() (the game clock, seconds), .shownButtons() (each shown
// button's name and centre in the canvas's pixels from its bottom left, topmost first)
// and, with the trace on, .titleShownAt (performance.now() of the frame that first showed
// the title's level).
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  // The single-file playable page has neither the loading screen nor a portal.
  const { siteLoader, portal } = window;
  const runner = (window.phaseRunner = { lines: [], trace: [], log: [], exitStatus: null, failure: null });

  // [SECTION] failures: one clear message in place of the canvas
  function showFailure(message) {
    if (runner.failure) return;
    runner.failure = message;
    canvas.style.display = 'none';
    if (siteLoader) siteLoader.fail();
    status.textContent = message;
    status.classList.add('failure');
    status.hidden = false;
    console.warn(message);
  }

  // Only a check that WebGL 2 exists: a trial context would cost as much as the real one.
  if (typeof WebGL2RenderingContext === 'undefined') {
    showFailure('Phase Runner needs WebGL 2, which this browser does not offer (or has turned off).');
    return;
  }

  // [SECTION] layout: the canvas fills the window, whatever its shape; the game fits its
  // picture and its UI to it
  function layout() {
    canvas.style.width = window.innerWidth + 'px';
    canvas.style.height = window.innerHeight + 'px';
  }
  window.addEventListener('resize', layout);
  layout();
  // No page scrolling, pinch zoom, text selection or context menu over the game.
  for (const type of ['touchstart', 'touchmove', 'gesturestart', 'contextmenu', 'selectstart']) {
    document.addEventListener(type, (event) => event.preventDefault(), { passive: false });
  }

  // [SECTION] the query as a command line: ?seed=7&autopilot=1&levels=1-3&script=...&trace=1
  const query = new URLSearchParams(window.location.search);
  const args = [];
  const valued = { seed: '--seed', levels: '--levels', 'max-seconds': '--max-seconds', speed: '--steps-per-frame' };
  for (const [key, flag] of Object.entries(valued)) {
    if (query.has(key)) args.push(flag, query.get(key));
  }
  if (query.get('autopilot') === '1') args.push('--autopilot');
  if (query.get('trace') === '1') args.push('--trace', '-');
  let scriptText;
  if (query.has('script')) {
    scriptText = query.get('script');
    args.push('--script', '/tmp/script.txt');
  }

  // [SECTION] the program's output
  function print(text) {
    if (text.startsWith('{"frame"')) {
      try {
        const event = JSON.parse(text);
        if (event.name === 'LevelLabel' && runner.titleShownAt === undefined) runner.titleShownAt = performance.now();
        runner.trace.push(event);
      } catch (error) {
        runner.lines.push(text);
      }
    } else {
      runner.lines.push(text);
    }
    console.log(text);
  }
  function printErr(text) {
    runner.log.push(text);
    console.warn(text);
  }

  let dataPackage = null; // set once the data package has arrived
  window.Module = {
    canvas,
    arguments: args,
    scriptText,
    print,
    printErr,
    showFailure,
    onGameExit(code) {
      runner.exitStatus = code;
    },
    onStartFailure() {
      const why = (runner.log.at(-1) || 'see the console').replace(/^phase-runner: /, '');
      showFailure(`Phase Runner could not start: ${why}`);
    },
    // The loading screen's bar says how far the download is.
    setStatus() {},
    // Where a web portal keeps the progress in place of the browser's storage (app/web/pre.js).
    portalProgress: portal && portal.progress,
    // The data package, whole before the program's script runs (see below).
    getPreloadedPackage() {
      return dataPackage;
    },
    // The program's code, compiled while it streams in; a missing or damaged file is said
    // here rather than left to a hanging fallback.
    instantiateWasm(imports, receive) {
      const load = async () => {
        const response = await wasm;
        if (response.headers.get('Content-Type') === 'application/wasm') {
          return WebAssembly.instantiateStreaming(response, imports);
        }
        return WebAssembly.instantiate(await response.arrayBuffer(), imports);
      };
      load()
        .then((result) => receive(result.instance, result.module))
        .catch((error) => loadFailed('phase-runner.wasm', error));
      return {};
    },
    postRun: [() => {
      if (!siteLoader) return;
      portal.attach(Module);
      siteLoader.handOver(() => portal.loadingFinished());
    }],
    onAbort(what) {
      showFailure('Phase Runner could not start: ' + what + '. Reload the page to try again.');
    },
  };
  runner.gameTime = () => (Module._pr_game_time ? Module._pr_game_time() : NaN);
  runner.shownButtons = () => (Module.shownButtons ? Module.shownButtons() : []);
  window.addEventListener('error', (event) => {
    const name = event.filename && event.filename.startsWith('blob:') ? 'phase-runner.js' : event.filename;
    const file = name ? ' (' + name.split('/').pop() + ')' : '';
    showFailure('Phase Runner stopped: ' + event.message + file + '. Reload the page to try again.');
  });

  // A single-file page carries its program and data (app/web/playable/loader.js).
  if (window.phaseRunnerLoader) {
    window.phaseRunnerLoader(Module);
    return;
  }
  // [SECTION] the site's files, all fetched at once; the program's script runs when it and the
  // data package are whole, and the code keeps streaming into its compiler.
  function loadFailed(file, error) {
    showFailure(`Phase Runner could not load ${file}: ${error.message}. Reload the page to try again.`);
  }
  const failedAt = (file, error) => {
    loadFailed(file, error);
    throw error;
  };
  const wasm = siteLoader.load('phase-runner.wasm');
  const data = siteLoader.load('phase-runner.data').then((response) => response.arrayBuffer())
    .catch((error) => failedAt('phase-runner.data', error));
  const program = siteLoader.load('phase-runner.js').then((response) => response.blob())
    .catch((error) => failedAt('phase-runner.js', error));
  wasm.catch(() => {}); // said where the code is compiled
  Promise.all([program, data]).then(([code, bytes]) => {
    dataPackage = bytes;
    const script = document.createElement('script');
    script.src = URL.createObjectURL(code);
    document.body.appendChild(script);
  }, () => {});

  // [SECTION] offline: the service worker keeps every file the page has loaded
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('service-worker.js').catch((error) => {
      console.warn('[web] no offline copy: ' + error.message);
    });
  }
})();
