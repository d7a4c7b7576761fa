// Poki (window.PokiSDK): loading finished, gameplay, and commercial breaks.
'use strict';

(window.portalAdapters = window.portalAdapters || {}).poki = {
  find: () => window.PokiSDK,
  async start(sdk) {
    await sdk.init();
    return {
      loadingFinished: () => sdk.gameLoadingFinished(),
      runStarted: () => sdk.gameplayStart(),
      runStopped: () => sdk.gameplayStop(),
      // Poki asks for a break before every gameplayStart but the first, and paces them itself.
      breakDue: (runs) => runs > 1,
      breakBeforeRun: () => sdk.commercialBreak(),
    };
  },
};
