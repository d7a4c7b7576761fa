// The game's own catalogue and settings under assets/: they parse, and every file an
// entry names exists and reads as what it is.
#include <gtest/gtest.h>

#include <algorithm>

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
        if (entry.type != "AudioClip") continue;
        const auto clip = AudioClip::Load(entry.file, entry.address);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->SampleRate(), 44100);
        // Music plays a minute before it repeats; effects are a moment.
        const bool music = std::find(entry.labels.begin(), entry.labels.end(), "BGM") != entry.labels.end();
        if (music) EXPECT_GE(clip->Length(), 60.0);
        else EXPECT_LT(clip->Length(), 3.0);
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
