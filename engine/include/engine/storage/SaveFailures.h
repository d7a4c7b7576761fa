// SaveFailures: news for the player that something the game asked to keep did not reach
// storage. Reported by whatever saves (the store's writer, the browser's copy into its
// own storage), from any thread; taken on the main thread by whoever tells the player.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Records a failed save, described by `line` (already logged by the caller).
void ReportSaveFailure(std::string_view line);
// Whether a failure waits to be taken; cheap enough for every frame.
bool SaveFailureWaiting();
// The first failure reported since the last take, which is then forgotten; empty when none.
std::string TakeSaveFailure();

}  // namespace engine
