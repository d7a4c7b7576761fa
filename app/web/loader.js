// The loading screen's side of the page: the site's own files fetched from the first moment,
// their bytes counted into the bar as they arrive, and the hand-over to the game's first frame.
//
// window.siteLoader.load(file) resolves to the file's whole body as a Response that is read
// at once, whether or not anything reads it yet; .handOver(shown) hides the screen over the
// next drawn frame and then calls `shown`; .fail() hides it for a failure's message.
'use strict';

window.siteLoader = (function () {
  const screen = document.getElementById('loading');
  const bar = document.getElementById('progress');
  // "name=bytes name=bytes", written by the build.
  let total = 0;
  for (const entry of (bar.dataset.files || '').split(/\s+/)) {
    const bytes = Number(entry.split('=')[1]);
    if (Number.isFinite(bytes)) total += bytes;
  }
  let received = 0;
  function show() {
    const value = total > 0 ? Math.min(1, received / total) : 0;
    bar.style.setProperty('--loaded', value);
    bar.setAttribute('aria-valuenow', value.toFixed(3));
  }

  function load(file) {
    return fetch(file, { credentials: 'same-origin' }).then((response) => {
      if (!response.ok) throw new Error(`the server answered ${response.status}`);
      const reader = response.body.getReader();
      // A queue with room for any file: the network is drained as fast as it delivers.
      const body = new ReadableStream({
        async pull(controller) {
          const { done, value } = await reader.read();
          if (done) {
            controller.close();
            return;
          }
          received += value.byteLength;
          show();
          controller.enqueue(value);
        },
      }, new ByteLengthQueuingStrategy({ highWaterMark: 2 ** 31 }));
      const type = response.headers.get('Content-Type');
      return new Response(body, { headers: type ? { 'Content-Type': type } : {} });
    });
  }

  // The game draws its first frame in the animation frame after it starts; the screen goes
  // in that same frame, after the game's callback, so no empty canvas shows between.
  function handOver(shown) {
    requestAnimationFrame(() => requestAnimationFrame(() => {
      screen.hidden = true;
      shown();
    }));
  }

  function fail() {
    screen.hidden = true;
  }

  return { load, handOver, fail };
})();
