// A UI handler or listener that throws is logged once under its control and counted; the
// other listeners, the other handlers and the rest of the gesture still run.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/uikit/Button.h"
#include "engine/uikit/Slider.h"
#include "support/LogCapture.h"
#include "support/UiTestScene.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;
using testing_support::UiTestScene;

// Makes a handler or listener throw during a gesture or value change and checks that the damage
// stays local. Each case is data: build creates the control and hooks up what throws and what
// takes notes, then act sets it off, with a tap at the centre unless the case gives its own.
// Afterwards the captured errors, the engine's fault count and the notes are compared. FailingPad
// is the component that throws from its press handler; the other cases throw from listeners.
class FailingPad : public Component, public PointerDownHandler {
public:
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("pad"); }
};

TEST(UiFault, AThrowIsLoggedOnceAndTheRestOfTheGestureGoesOn) {
    struct Case {
        std::string name;
        std::string failure;  // the logged line, after "callback failed: "
        Lines notes;          // what still ran
        // Builds the control at the centre of the screen.
        std::function<void(UiTestScene& scene, Lines& notes)> build;
        std::function<void(UiTestScene& scene)> act = [](UiTestScene& scene) { scene.Tap(540, 960); };
    };
    const std::vector<Case> cases = {
        {"click listener", "onClick of play (engine::Button) threw std::runtime_error: click",
         {"second listener"},
         [](UiTestScene& scene, Lines& notes) {
             auto& button = scene.AddImage("play", {540, 960}, {300, 120}).AddComponent<Button>();
             // The throwing listener is added first, so the note from the second shows that the
             // call went on past the throw.
             button.onClick.AddListener([] { throw std::runtime_error("click"); });
             button.onClick.AddListener([&notes] { notes.push_back("second listener"); });
         }},
        {"handler", "UI handler of pad (engine::(anonymous namespace)::FailingPad) threw std::runtime_error: pad",
         {"pad:PointerEnter", "pad:PointerDown", "pad:InitializePotentialDrag", "pad:PointerUp", "pad:PointerClick",
          "pad:PointerExit"},
         [](UiTestScene& scene, Lines& notes) {
             SceneObject& pad = scene.AddImage("pad", {540, 960}, {300, 120});
             // Added before the recorder. The expected "pad:PointerDown" shows that another
             // handler on the same object still gets the event that made this one throw.
             pad.AddComponent<FailingPad>();
             scene.Record(pad, notes);
         }},
        {"event trigger entry", "UI listener threw std::runtime_error: entry",
         {"pad:PointerUp"},
         [](UiTestScene& scene, Lines& notes) {
             SceneObject& pad = scene.AddImage("pad", {540, 960}, {300, 120});
             auto& trigger = pad.AddComponent<EventTrigger>();
             trigger.triggers.push_back({UiEventKind::PointerDown, {}});
             trigger.triggers.back().callback.AddListener([](BaseEventData&) { throw std::runtime_error("entry"); });
             // A separate entry for a later event of the same tap: its note shows that the gesture
             // reached the release.
             trigger.triggers.push_back({UiEventKind::PointerUp, {}});
             trigger.triggers.back().callback.AddListener([&notes](BaseEventData&) { notes.push_back("pad:PointerUp"); });
         }},
        {"slider listener", "onValueChanged of volume (engine::Slider) threw std::runtime_error: slide",
         {"second listener"},
         [](UiTestScene& scene, Lines& notes) {
             auto& slider = scene.AddImage("volume", {540, 960}, {1000, 50}).AddComponent<Slider>();
             // This case sets the value to 0.5 directly instead of tapping, which makes a single
             // change and so a single throw.
             slider.onValueChanged.AddListener([](float) { throw std::runtime_error("slide"); });
             slider.onValueChanged.AddListener([&notes](float) { notes.push_back("second listener"); });
         },
         [](UiTestScene& scene) { scene.engine.GetScene().FindObject("volume")->GetComponent<Slider>()->SetValue(0.5f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the scene, so it captures from the scene's construction on.
        testing_support::LogCapture log;
        UiTestScene scene;
        Lines notes;
        c.build(scene, notes);
        c.act(scene);
        // The whole list is compared, so a second error line would fail the case as surely as a
        // missing one.
        EXPECT_EQ(log.errors, (Lines{"callback failed: " + c.failure}));
        EXPECT_EQ(scene.engine.FaultCount(), 1);
        EXPECT_EQ(notes, c.notes);
    }
}

}  // namespace
}  // namespace engine
