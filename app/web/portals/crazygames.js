// CrazyGames SDK v3 (window.CrazyGames.SDK): loading, gameplay, happy times, midgame ads and
// the portal's mute setting.
'use strict';

(window.portalAdapters = window.portalAdapters || {}).crazygames = {
  find: () => window.CrazyGames && window.CrazyGames.SDK,
  async start(sdk, game) {
    await sdk.init();
    const applyMute = (settings) => game.mute(Boolean(settings && settings.muteAudio));
    applyMute(sdk.game.settings);
    sdk.game.addSettingsChangeListener(applyMute);
    return {
      loadingStarted: () => sdk.game.loadingStart(),
      loadingFinished: () => sdk.game.loadingStop(),
      runStarted: () => sdk.game.gameplayStart(),
      runStopped: () => sdk.game.gameplayStop(),
      happyMoment: () => sdk.game.happytime(),
      // The SDK keeps its own pace between ads: a break is asked before every run but the first.
      breakDue: (runs) => runs > 1,
      breakBeforeRun: () => new Promise((resolve) => {
        sdk.ad.requestAd('midgame', { adStarted: () => {}, adFinished: resolve, adError: resolve });
      }),
    };
  },
};
