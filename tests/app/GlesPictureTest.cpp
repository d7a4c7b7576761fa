// The game drawn through OpenGL ES 3.0, as phones draw it, looks as it does through desktop
// OpenGL: the same frames of the same seeded run, the title and a moment of play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "content/GameScene.h"
#include "engine/assets/Assets.h"
#include "engine/backend/DesktopHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/storage/StoragePaths.h"
#include "presentation/screens/TitleView.h"
#include "support/TempDirectory.h"
#include "support/XvfbDisplay.h"
#include "TestWindow.h"
#include "ui/views/ViewManager.h"

namespace app {
namespace {

// The frame caps are the time limit: the title comes within a few seconds of game time.
constexpr int MaxFramesToTitle = 600;
constexpr int TitleFrames = 30;  // after the title view opens: its entrance has settled
constexpr int PlayFrames = 420;  // after the autopilot starts: the run is under way

struct Pictures {
    std::string context;
    engine::Texture title, play;
};

Pictures Play(bool gles) {
    Pictures pictures;
    testing_support::TempDirectory data;
    engine::StoragePaths::SetDataDirectory(data.Path());
    engine::Random::InitState(11);
    {
        engine::Engine engine;
        engine::DesktopHostOptions options = TestWindow();
        options.gles = gles;
        const auto host = engine::DesktopHost::Open(engine, options);
        if (!host) return pictures;
        pictures.context = host->ContextVersion();
        engine::Assets::Catalogue().loadInBackground = false;
        content::BuildGameScene();
        const auto titleShown = [] {
            return dynamic_cast<Ostrel::HyperCasualGame::TitleView*>(Ostrel::ViewManager::CurrentView()) != nullptr;
        };
        for (int frame = 0; frame < MaxFramesToTitle && !titleShown(); ++frame) host->PumpFrame();
        if (!titleShown()) return pictures;
        for (int frame = 0; frame < TitleFrames; ++frame) host->PumpFrame();
        pictures.title = host->ReadFrame();

        Options run;
        run.autopilot = true;
        Autopilot autopilot(engine, run);
        for (int frame = 0; frame < PlayFrames; ++frame) {
            autopilot.BeforeFrame();
            host->PumpFrame();
        }
        pictures.play = host->ReadFrame();
    }
    engine::StoragePaths::SetDataDirectory({});
    return pictures;
}

// The share of pixels where no channel differs by more than `tolerance`.
double ShareAlike(const engine::Texture& a, const engine::Texture& b, int tolerance) {
    int alike = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const engine::Rgba32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            const int worst = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            if (worst <= tolerance) ++alike;
        }
    }
    return static_cast<double>(alike) / (static_cast<double>(a.Width()) * a.Height());
}

TEST(GlesPictureTest, TheTitleAndPlayLookTheSameThroughOpenGlEs) {
    PR_REQUIRE_DISPLAY();
    const Pictures core = Play(false);
    const Pictures es = Play(true);
    ASSERT_FALSE(core.title.Empty() || core.play.Empty()) << "no title or play drawn through " << core.context;
    ASSERT_FALSE(es.title.Empty() || es.play.Empty()) << "no title or play drawn through " << es.context;
    EXPECT_EQ(es.context.rfind("OpenGL ES 3", 0), 0u) << es.context;
    EXPECT_EQ(core.context.find("OpenGL ES"), std::string::npos) << core.context;
    ASSERT_EQ(es.title.Width(), core.title.Width());
    ASSERT_EQ(es.title.Height(), core.title.Height());

    const struct {
        const char* name;
        const engine::Texture &core, &es;
    } shots[] = {{"title", core.title, es.title}, {"play", core.play, es.play}};
    for (const auto& shot : shots) {
        const double alike = ShareAlike(shot.core, shot.es, 8);
        std::printf("%s: %.5f of the pixels within 8 per channel\n", shot.name, alike);
        EXPECT_GE(alike, 0.99) << shot.name;
    }
    // Otherwise the run never left the title, and the second pair shows nothing new.
    EXPECT_LT(ShareAlike(core.title, core.play, 8), 0.9);
}

}  // namespace
}  // namespace app
