// Where a run keeps its progress, and whether its saves must reach the disk before they
// return: only the level validation's own temporary folder, removed at the end, is
// written without syncs; a folder someone gave, or the player's own, always with them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StoragePaths.h"
#include "support/TempDirectory.h"

namespace app {
namespace {

using engine::Durability;

TEST(DataFolderTest, OnlyTheValidationsOwnTemporaryFolderIsWrittenWithoutSyncs) {
    testing_support::TempDirectory dir;
    const std::string home = (dir.Path() / "home").string();
    const char* previousHome = std::getenv("XDG_DATA_HOME");
    const std::string keptHome = previousHome ? previousHome : "";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);  // the player's folder, for this test

    const struct {
        const char* name;
        bool validation;
        bool folderGiven;
        Durability durability;
    } cases[] = {
        {"validation in its own folder", true, false, Durability::Unsynced},
        {"validation in a given folder", true, true, Durability::Synced},
        {"a run in a given folder", false, true, Durability::Synced},
        {"a run in the player's folder", false, false, Durability::Synced},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Options options;
        if (c.validation) options.levels = LevelRange{1, 2};
        if (c.folderGiven) options.dataDir = (dir.Path() / "given").string();
        std::filesystem::path used;
        {
            DataFolder folder;
            ASSERT_EQ(folder.Prepare(options), "");
            used = engine::StoragePaths::DataDirectory();
            EXPECT_EQ(engine::StoragePaths::DataDurability(), c.durability);
            engine::Engine engine;
            EXPECT_EQ(engine::Prefs::Store().WriteDurability(), c.durability);
            engine::Prefs::SetInt("kept", 1);
            EXPECT_TRUE(engine::Prefs::FlushDurably());
        }
        EXPECT_EQ(std::filesystem::exists(used / engine::Prefs::FileName), c.durability == Durability::Synced)
            << "only the validation's own folder goes at the end";
        engine::StoragePaths::SetDataDirectory({}, Durability::Unsynced);
        EXPECT_EQ(engine::StoragePaths::DataDurability(), Durability::Synced) << "the default folder is the player's";
    }
    if (previousHome) ::setenv("XDG_DATA_HOME", keptHome.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace app
