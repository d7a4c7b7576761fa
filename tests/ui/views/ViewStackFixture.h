// ViewStackFixture: a canvas with the view stack, its transition runner and overlay, and
// two registered view templates whose views write their lives to a lifecycle journal.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/UiGroup.h"
#include "engine/uikit/UiRect.h"
#include "engine/uikit/UiSystem.h"
#include "../LifecycleJournal.h"
#include "support/GameFrames.h"
#include "ui/views/BaseView.h"
#include "ui/views/ViewManager.h"
#include "ui/views/ViewTransition.h"

namespace Ostrel::testing {

// A view that notes its hooks as "<tag>:<hook>", its scene object's activation as
// "<tag>:activated" and "<tag>:deactivated", and counts its updates; the hook named by
// `throwingHook` throws after its note, in every probe view.
class ProbeView : public BaseView {
public:
    static inline std::string throwingHook;
    LifecycleJournal* journal = nullptr;
    std::string tag;
    int updates = 0;

    void Initialize() override { Note("Initialize"); }
    void OnUpdate() override { ++updates; }
    void OnStartOpen() override { Note("OnStartOpen"); }
    void OnFinishOpen() override { Note("OnFinishOpen"); }
    void OnStartClose() override { Note("OnStartClose"); }
    void OnFinishClose() override { Note("OnFinishClose"); }
    // A destroyed view's last deactivation is its destruction, noted as such.
    void OnEnabled() override {
        if (journal && IsAlive()) journal->Note(tag + ":activated");
    }
    void OnDisabled() override {
        if (journal && IsAlive()) journal->Note(tag + ":deactivated");
    }

private:
    void Note(const char* hook) {
        if (journal) journal->Note(tag + ":" + hook);
        if (throwingHook == hook) throw std::runtime_error(tag + " failed");
    }
};

class TitleProbeView : public ProbeView {};
class MainProbeView : public ProbeView {};
class UnregisteredView : public BaseView {};

class ViewStackFixture : public ::testing::Test {
protected:
    static constexpr float Frame = testing_support::GameFrame;

    ViewStackFixture();
    ~ViewStackFixture() override { ProbeView::throwingHook.clear(); }

    // Registers the title and main templates under the names the settings asset lists.
    void RegisterViews();
    // One frame of 1/60 s, after which the journal looks at what it watches.
    void Step() {
        engine.Step(Frame);
        journal.Look();
    }
    // Steps frames for about `seconds`.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - Frame / 2; t += Frame) Step();
    }
    // Steps until `done` holds (at most `limit` seconds); the game seconds it took.
    float SecondsUntil(const std::function<bool()>& done, float limit = 3.0f) {
        float elapsed = 0.0f;
        for (; !done() && elapsed < limit; elapsed += Frame) Step();
        return elapsed;
    }
    // The live views under the wrapper, bottom first.
    std::vector<BaseView*> Stack() const;
    Journal Take() { return journal.Take(); }
    // A tap at the screen centre through the input system and the UI event system.
    void Tap();

    // Before the engine, which may still reach them while it destroys the views. Every
    // view notes "<tag>:tap" when a click reaches its full-screen button; the journal
    // watches each view's life and IsActiveView, and the overlay's input blocking.
    LifecycleJournal journal;
    int taps = 0;  // clicks on the full-screen button of every view
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();

    ViewManager* manager = nullptr;
    ViewTransition* transition = nullptr;
    engine::UiRect* wrapper = nullptr;
    engine::UiGroup* overlay = nullptr;

private:
    template <class View>
    engine::ObjectTemplate ViewTemplate(std::string name, std::string tag);
    // Views made from one template so far, so that a second one is told apart ("Title2").
    std::vector<std::pair<std::string, int>> madeViews;
};

}  // namespace Ostrel::testing
