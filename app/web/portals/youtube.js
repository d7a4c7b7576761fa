// YouTube Playables (window.ytgame): the first frame and readiness, the portal's pause, its
// audio setting, and the progress record it keeps in place of the browser's storage.
'use strict';

(window.portalAdapters = window.portalAdapters || {}).youtube = {
  find: () => window.ytgame,
  async start(sdk, game) {
    game.mute(!sdk.system.isAudioEnabled());
    sdk.system.onAudioEnabledChange((enabled) => game.mute(!enabled));
    sdk.system.onPause(() => game.hold('portal pause', true));
    sdk.system.onResume(() => game.hold('portal pause', false));
    return {
      firstFrame: () => {
        sdk.game.firstFrameReady();
        sdk.game.gameReady();
      },
      loadProgress: () => sdk.game.loadData(),
      saveProgress: (text) => sdk.game.saveData(text),
    };
  },
};
