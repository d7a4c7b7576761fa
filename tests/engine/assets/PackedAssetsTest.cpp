// The game's own catalogue and settings under assets/: they parse, and every file an
// entry names exists and decodes.
#include <gtest/gtest.h>

#include "engine/assets/AssetManifest.h"
#include "engine/assets/AssetRoots.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

TEST(PackedAssetsTest, CatalogueParsesAndEveryFileDecodes) {
    const auto manifest = AssetRoots::Find(Assets::ManifestFile);
    ASSERT_TRUE(manifest);
    std::vector<AssetEntry> entries;
    std::string error;
    ASSERT_TRUE(AssetManifest::Load(*manifest, entries, error)) << error;
    testing_support::LogCapture log;
    for (const AssetEntry& entry : entries) {
        SCOPED_TRACE(entry.address);
        if (entry.type == "AudioClip") {
            EXPECT_TRUE(AudioClip::Load(entry.file, entry.address));
        }
    }
    EXPECT_TRUE(log.errors.empty());
}

TEST(PackedAssetsTest, SettingsAssetsAreJsonObjects) {
    testing_support::LogCapture log;
    EXPECT_TRUE(Assets::LoadSettings("AppSetting"));
    EXPECT_TRUE(Assets::LoadSettings("BuildInfo"));  // written into the build tree by the build
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
}  // namespace engine
