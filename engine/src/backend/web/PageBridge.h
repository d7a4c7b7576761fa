// PageBridge: the few things the host asks of the page's own script (app/web/page.js).
#pragma once

#include <string_view>

#include "engine/platform/DeviceInfo.h"

namespace engine::web {

// Shows `message` on the page in place of the canvas: the game cannot go on.
void ShowFailure(std::string_view message);
// Opens `url` in a new tab that cannot reach back into the game's page.
void OpenInNewTab(std::string_view url);
// Copies the stored files into the browser's persistent storage (after the current copy,
// if one is running).
void PersistStorage();
// Tells the page's surroundings (app/web/portals) a moment of the play.
void TellPlayMoment(std::string_view name);
// How many of those copies failed or never ended, since the page started.
int StorageFailures();
// What the page's edges lose to a notch, rounded corners or system bars (the style
// sheet's env(safe-area-inset-*)), in CSS pixels.
ScreenInsets SafeAreaInsets();

}  // namespace engine::web
