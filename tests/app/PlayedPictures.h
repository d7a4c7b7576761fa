// PlayedPictures: the game in a test window, from a seeded start: the title once its
// entrance has settled, and a moment of the autopilot's run; and how alike two pictures are.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/Autopilot.h"
#include "content/GameScene.h"
#include "engine/assets/Assets.h"
#include "engine/backend/DesktopHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/image/Texture.h"
#include "engine/storage/StoragePaths.h"
#include "presentation/screens/TitleView.h"
#include "support/TempDirectory.h"
#include "ui/views/ViewManager.h"

namespace app {

struct Pictures {
    std::string context;           // the GL context's version; empty when no window opened
    engine::Texture title, play;   // empty when the game did not get that far
};

// The frame caps are the time limit: the title comes within a few seconds of game time.
inline Pictures PlayPictures(const engine::DesktopHostOptions& options) {
    constexpr int MaxFramesToTitle = 600;
    constexpr int TitleFrames = 30;  // after the title view opens: its entrance has settled
    constexpr int PlayFrames = 420;  // after the autopilot starts: the run is under way
    Pictures pictures;
    testing_support::TempDirectory data;
    engine::StoragePaths::SetDataDirectory(data.Path());
    engine::Random::InitState(11);
    [&] {
        engine::Engine engine;
        const auto host = engine::DesktopHost::Open(engine, options);
        if (!host) return;
        pictures.context = host->ContextVersion();
        engine::Assets::Catalogue().loadInBackground = false;
        content::BuildGameScene();
        const auto titleShown = [] {
            return dynamic_cast<Ostrel::HyperCasualGame::TitleView*>(Ostrel::ViewManager::CurrentView()) != nullptr;
        };
        for (int frame = 0; frame < MaxFramesToTitle && !titleShown(); ++frame) host->PumpFrame();
        if (!titleShown()) return;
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
    }();
    engine::StoragePaths::SetDataDirectory({});
    return pictures;
}

// The share of pixels where no channel differs by more than `tolerance`.
inline double ShareAlike(const engine::Texture& a, const engine::Texture& b, int tolerance) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Empty()) return 0.0;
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

}  // namespace app
