// What embeds a single-file page of the game (an ad's container), and the game's side of it.
//
// The game starts once the container is ready, stands still and is silent while it is out
// of view, is silent while the container's sound is off, and sends the player to the store
// through the container's own hook. It hears all of this through the host
// (Module._pr_embedder_state), as it hears that a page is hidden.
'use strict';

window.phaseRunnerContainer = (function () {
  const mraid = window.mraid;
  const dapi = !mraid && window.dapi;
  const state = { outOfView: false, muted: false };

  function tell() {
    if (window.Module && Module._pr_embedder_state) Module._pr_embedder_state(state.outOfView ? 1 : 0, state.muted ? 1 : 0);
  }
  function setOutOfView(outOfView) {
    state.outOfView = outOfView;
    tell();
  }
  function setMuted(muted) {
    state.muted = muted;
    tell();
  }

  // Each container says "ready" its own way; `start` runs once.
  function whenReady(start) {
    let started = false;
    const once = () => {
      if (started) return;
      started = true;
      watch();
      start();
    };
    if (mraid) {
      if (mraid.getState() === 'loading') mraid.addEventListener('ready', once);
      else once();
    } else if (dapi) {
      if (dapi.isReady()) once();
      else dapi.addEventListener('ready', once);
    } else {
      once();
    }
  }

  function watch() {
    if (mraid) {
      if (typeof mraid.isViewable === 'function') state.outOfView = !mraid.isViewable();
      mraid.addEventListener('viewableChange', (viewable) => setOutOfView(!viewable));
      mraid.addEventListener('exposureChange', (percent) => setOutOfView(!(percent > 0)));
      mraid.addEventListener('audioVolumeChange', (percent) => setMuted(percent === 0));
    } else if (dapi) {
      if (typeof dapi.isViewable === 'function') state.outOfView = !dapi.isViewable();
      dapi.addEventListener('viewabilityChange', (event) => setOutOfView(!event.isViewable));
      dapi.addEventListener('audioVolumeChange', (volume) => setMuted(volume === 0));
    }
  }

  // The store of the player's phone.
  function storeUrl(urls) {
    const agent = navigator.userAgent;
    if (/Android/i.test(agent)) return urls.android;
    if (/iPhone|iPad|iPod/.test(agent) || (/Macintosh/.test(agent) && navigator.maxTouchPoints > 1)) return urls.ios;
    return urls.other;
  }

  function callToAction(url) {
    if (mraid) mraid.open(url);
    else if (window.FbPlayableAd) FbPlayableAd.onCTAClick();
    else if (dapi) dapi.openStoreUrl();
    else if (window.ExitApi) ExitApi.exit();
    else window.open(url, '_blank', 'noopener,noreferrer');
  }

  return { whenReady, tell, storeUrl, callToAction };
})();
