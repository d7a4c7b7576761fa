// GameSceneFixture: the real game scene in a fresh engine over a private data folder,
// driven in frames of 1/60 s with taps and drags where the player would make them. Every
// wait has a frame cap, so a game that never gets there fails instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StoragePaths.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/TextLabel.h"
#include "engine/uikit/UiRect.h"
#include "game/HcgPlayerData.h"
#include "presentation/screens/MainView.h"
#include "presentation/screens/TitleView.h"
#include "shell/KivConst.h"
#include "support/TempDirectory.h"
#include "ui/views/ViewManager.h"

namespace Ostrel {

// Notes the name of every clip that starts, and "hold <clip>" and "go on <clip>" as a
// voice is held and let go on; voices never end by themselves.
class RecordingAudioOutput final : public engine::AudioOutput {
public:
    explicit RecordingAudioOutput(std::vector<std::string>& journal) : journal_(journal) {}
    engine::VoiceId Start(const std::shared_ptr<const engine::AudioClip>& clip, float, bool) override {
        journal_.push_back(clip->Name());
        names_.push_back(clip->Name());
        return names_.size();
    }
    void Stop(engine::VoiceId) override {}
    void SetVolume(engine::VoiceId, float) override {}
    bool IsPlaying(engine::VoiceId voice) const override { return voice != engine::NoVoice; }
    void SetPaused(bool) override {}
    void SetVoicePaused(engine::VoiceId voice, bool paused) override {
        journal_.push_back((paused ? "hold " : "go on ") + names_.at(voice - 1));
    }

private:
    std::vector<std::string>& journal_;
    std::vector<std::string> names_;  // by voice, from 1
};

class GameSceneFixture : public ::testing::Test {
protected:
    void Start(int storedLevel = 1, int storedVolume = -1, int storedBest = 0) {
        engine::StoragePaths::SetDataDirectory(data.Path());
        engine = std::make_unique<engine::Engine>();
        if (storedVolume >= 0) engine::Prefs::SetInt(KivConst::SaveKeys::AudioVolume(), storedVolume);
        HcgPlayerData::Instance().level = storedLevel;
        HcgPlayerData::Instance().highScore = storedBest;
        engine::Assets::Catalogue().loadInBackground = false;
        content::BuildGameScene();
        ASSERT_TRUE(RunUntil([] { return TitleOpen(); }));
    }
    ~GameSceneFixture() override {
        engine.reset();
        engine::StoragePaths::SetDataDirectory({});
    }

    template <class View>
    static bool ViewOpen() {
        auto* view = ViewManager::CurrentView();
        return view && view->IsActiveView && dynamic_cast<View*>(view);
    }
    static bool TitleOpen() { return ViewOpen<HyperCasualGame::TitleView>(); }
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine->Step(1.0f / 60.0f);
        }
        return done();
    }
    void Run(float seconds) {
        RunUntil([] { return false; }, static_cast<int>(seconds * 60.0f));
    }
    // The button of that name, or none.
    engine::Button* FindButton(const std::string& name) const {
        engine::Button* found = nullptr;
        for (engine::Button* b : engine->GetScene().FindObjectsOfType<engine::Button>())
            if (b->GetSceneObject().Name() == name) found = b;
        return found;
    }
    // A finger down and up at the centre of the shown button of that name, a frame each.
    void Tap(const std::string& name) {
        engine::Button* button = FindButton(name);
        ASSERT_TRUE(button) << name;
        const auto corners = button->GetSceneObject().GetComponent<engine::UiRect>()->ScreenCorners();
        const engine::Vec2 at = (corners[0] + corners[2]) * 0.5f;
        auto& input = engine->Service<engine::InputSystem>();
        input.PointerDown(engine::InputSystem::MouseId, at.x, at.y);
        engine->Step(1.0f / 60.0f);
        input.PointerUp(engine::InputSystem::MouseId, at.x, at.y);
        engine->Step(1.0f / 60.0f);
    }
    // A finger down at (x, y), moved by `dx` screen pixels in steps of 20 (a frame each),
    // then lifted.
    void Drag(float x, float y, float dx) {
        auto& input = engine->Service<engine::InputSystem>();
        input.PointerDown(engine::InputSystem::MouseId, x, y);
        engine->Step(1.0f / 60.0f);
        const float step = dx < 0 ? -20.0f : 20.0f;
        for (float moved = 0.0f; std::abs(moved) < std::abs(dx);) {
            moved += step;
            input.PointerMove(engine::InputSystem::MouseId, x + moved, y);
            engine->Step(1.0f / 60.0f);
        }
        input.PointerUp(engine::InputSystem::MouseId, x + dx, y);
        engine->Step(1.0f / 60.0f);
    }
    // Once the play screen is fully open (the stack ignores changes while it opens).
    void Play() {
        Tap("PlayButton");
        ASSERT_TRUE(RunUntil([] { return ViewOpen<HyperCasualGame::MainView>(); }));
    }
    std::string LabelText(const std::string& name) const {
        for (auto* label : engine->GetScene().FindObjectsOfType<engine::TextLabel>())
            if (label->GetSceneObject().Name() == name) return label->Text();
        return "(none)";
    }

    testing_support::TempDirectory data;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace Ostrel
