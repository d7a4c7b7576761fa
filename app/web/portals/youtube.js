// YouTube Playables (window.ytgame): the first frame and readiness, the portal's pause and
// audio setting, and the progress record kept in its cloud save.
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
      saveRecord: (text) => sdk.game.saveData(text),
      loadRecord: () => sdk.game.loadData(),
    };
  },
};
