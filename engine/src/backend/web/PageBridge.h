// PageBridge: the few things the host asks of the page's own script (app/web/page.js).
#pragma once

#include <string_view>

namespace engine::web {

// Shows `message` on the page in place of the canvas: the game cannot go on.
void ShowFailure(std::string_view message);
// Opens `url` in a new tab that cannot reach back into the game's page.
void OpenInNewTab(std::string_view url);
// Copies the stored files into the browser's persistent storage (after the current copy,
// if one is running).
void PersistStorage();
// How many of those copies failed or never ended, since the page started.
int StorageFailures();

}  // namespace engine::web
