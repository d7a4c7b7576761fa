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

  // [SECTION] the query as a command line: ?seed=7&autopilot=1&levels=1-3&script=...&trace=1&state-hash-every=50
  const query = new URLSearchParams(window.location.search);
  const args = [];
  const valued = { seed: '--seed', levels: '--levels', 'max-seconds': '--max-seconds', speed: '--steps-per-frame', 'state-hash-every': '--state-hash-every' };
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
  // A replay comes in the fragment, which no server sees or limits: #replay=TEXT.
  const replayFragment = '#replay=';
  let replayText;
  if (window.location.hash.startsWith(replayFragment)) {
    replayText = window.location.hash.slice(replayFragment.length);
    args.push('--replay', '/tmp/replay.txt');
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

  window.Module = {
    canvas,
    arguments: args,
    scriptText,
    replayText,
    print,
    printErr,
    showFailure,
    onGameExit(code) {
      // ?record=1: the run's replay, as a link, once it has ended.
      if (query.get('record') === '1') {
        runner.replayLink = replayLink();
        console.log('phase-runner: the run\'s replay: ' + runner.replayLink);
      }
      runner.exitStatus = code;
    },
    onStartFailure() {
      const why = (runner.log.at(-1) || 'see the console').replace(/^phase-runner: /, '');
      showFailure(`Phase Runner could not start: ${why}`);
    },
    // Where a web portal keeps the progress in place of the browser's storage (app/web/pre.js).
    portalProgress: portal && portal.progress,
    // The program's script asks for the data package as it starts, and goes on once its
    // code is ready (below), by which time the buffer it is handed has been filled.
    getPreloadedPackage(name, size) {
      const buffer = new ArrayBuffer(size);
      packageAsked(buffer);
      return buffer;
    },
    // The code was compiled while it streamed in; it runs once the data package is whole.
    // A missing or damaged file is said here rather than left to a hanging fallback.
    instantiateWasm(imports, receive) {
      Promise.all([compiled, dataWhole])
        .then(([module]) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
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
  // [SECTION] replays: the run so far as a link; R copies it to the clipboard.
  function replayLink() {
    const text = Module.replayLinkText ? Module.replayLinkText() : '';
    return text ? window.location.origin + window.location.pathname + replayFragment + text : '';
  }
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'r' && event.key !== 'R') return;
    const link = replayLink();
    if (!link) return;
    runner.replayLink = link;
    navigator.clipboard.writeText(link).then(
      () => console.log('phase-runner: the replay link is on the clipboard'),
      (error) => console.warn('phase-runner: the replay link could not be copied: ' + error));
  });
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
  // [SECTION] the site's files, all fetched at once: the code is compiled as it streams in,
  // the program's script runs as soon as it is here, and the data package streams into the
  // buffer that script asks for.
  function loadFailed(file, error) {
    showFailure(`Phase Runner could not load ${file}: ${error.message}. Reload the page to try again.`);
  }
  const failedAt = (file, error) => {
    loadFailed(file, error);
    throw error;
  };
  async function readInto(response, buffer) {
    const bytes = new Uint8Array(buffer);
    const reader = response.body.getReader();
    let length = 0;
    for (let part = await reader.read(); !part.done; part = await reader.read()) {
      if (length + part.value.byteLength <= bytes.length) bytes.set(part.value, length);
      length += part.value.byteLength;
    }
    // A site half updated: the script and its data package from different builds.
    if (length !== bytes.length) throw new Error(`it has ${length} bytes where the program expects ${bytes.length}`);
  }
  let packageAsked;
  const packageBuffer = new Promise((resolve) => {
    packageAsked = resolve;
  });
  const compiled = siteLoader.load('phase-runner.wasm').then((response) => {
    if (response.headers.get('Content-Type') === 'application/wasm') return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  }).catch((error) => failedAt('phase-runner.wasm', error));
  const dataWhole = Promise.all([siteLoader.load('phase-runner.data'), packageBuffer])
    .then(([response, buffer]) => readInto(response, buffer))
    .catch((error) => failedAt('phase-runner.data', error));
  // Each failure is said where it happens; the program never starts then.
  compiled.catch(() => {});
  dataWhole.catch(() => {});
  siteLoader.load('phase-runner.js').then((response) => response.blob()).then((code) => {
    const script = document.createElement('script');
    script.src = URL.createObjectURL(code);
    document.body.appendChild(script);
  }, (error) => loadFailed('phase-runner.js', error));

  // [SECTION] offline: the service worker keeps every file the page has loaded
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('service-worker.js').catch((error) => {
      console.warn('[web] no offline copy: ' + error.message);
    });
  }
})();
