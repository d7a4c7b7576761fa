// ProgressSandbox: the stored progress of one test, in a fresh data directory, starting
// from a new record (level 1); the default directory comes back afterwards.
#pragma once

#include "engine/storage/Prefs.h"
#include "engine/storage/StoragePaths.h"
#include "game/HcgPlayerData.h"
#include "support/TempDirectory.h"

namespace Ostrel::HyperCasualGame {

class ProgressSandbox {
public:
    ProgressSandbox() { engine::StoragePaths::SetDataDirectory(directory.Path()); }
    ~ProgressSandbox() { engine::StoragePaths::SetDataDirectory({}); }
    ProgressSandbox(const ProgressSandbox&) = delete;
    ProgressSandbox& operator=(const ProgressSandbox&) = delete;

    HcgPlayerData& Record() { return HcgPlayerData::Instance(); }

private:
    testing_support::TempDirectory directory;
};

}  // namespace Ostrel::HyperCasualGame
