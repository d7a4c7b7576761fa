// Controls: the click signal, the slider's value and the input field's editing.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/uikit/Button.h"
#include "engine/uikit/InputField.h"
#include "engine/uikit/Signal.h"
#include "engine/uikit/Slider.h"
#include "engine/uikit/TextLabel.h"
#include "support/UiTestScene.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::UiTestScene;

namespace {

// Drives a signal, a button, a slider, an input field and a text label, and checks what their
// listeners hear. The signal is invoked directly, while the button, slider and field mostly get
// their input through a UiTestScene, whose Step runs the frame in which queued keys and text reach
// the field. Listeners write to local vectors or counters, so the number and order of calls are
// checked along with the final state.
TEST(SignalTest, ListenersAddedOrRemovedDuringAnInvocationTakeEffectAsDocumented) {
    Signal<int> signal;
    std::vector<std::string> calls;
    Signal<int>::ListenerId second = 0;
    signal.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // The second listener is removed before its turn in the same invocation, so it is never
        // heard. Invoke(2) removes the same id again, which must do no harm.
        signal.RemoveListener(second);
        // A listener added during an invocation waits for the next one: the one added by Invoke(1)
        // is first heard as "late 2".
        signal.AddListener([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = signal.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    EXPECT_EQ(signal.AddListener(nullptr), 0u);

    signal.Invoke(1);
    signal.Invoke(2);

    EXPECT_THAT(calls, ElementsAre("first 1", "first 2", "late 2"));
    // The first listener plus one late listener from each of the two invocations. The null
    // listener got id 0 and is not counted.
    EXPECT_EQ(signal.ListenerCount(), 3u);
}

TEST(ButtonTest, EveryListenerHearsEveryClick) {
    UiTestScene scene;
    auto& button = scene.AddImage("button", {540, 960}, {300, 120}).AddComponent<Button>();
    int a = 0, b = 0;
    button.onClick.AddListener([&] { ++a; });
    button.onClick.AddListener([&] { ++b; });

    scene.Tap(540, 960);
    scene.Tap(540, 960);
    button.SetInteractable(false);
    scene.Tap(540, 960);

    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
}

TEST(SliderTest, TheValueIsClampedAndFollowsThePointerAlongTheTrack) {
    UiTestScene scene;
    auto& slider = scene.AddImage("slider", {540, 960}, {1000, 50}).AddComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    slider.SetValue(1.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    slider.SetValue(-0.25f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    slider.SetValue(0.0f);  // no change, no call

    // The track is 1000 wide around x = 540, so it runs from 40 to 1040: (290 - 40) / 1000 = 0.25,
    // and 293 gives 0.253. The later move to 2000 lies past the end and is clamped to 1.
    scene.Down(290, 960);  // a quarter along the track
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    scene.Move(293, 960);  // the slider needs no drag threshold
    EXPECT_NEAR(slider.Value(), 0.253f, 1e-5f);
    scene.Move(2000, 960);
    scene.Up(2000, 960);

    const auto near = [](float v) { return testing::FloatNear(v, 1e-5f); };
    EXPECT_THAT(heard, ElementsAre(near(1.0f), near(0.0f), near(0.25f), near(0.253f), near(1.0f)));
}

class InputFieldTest : public testing::Test {
protected:
    UiTestScene scene;
    // Member order matters: the object is made from the scene and the field from the object, so
    // the scene must be declared first.
    SceneObject& object = scene.AddImage("field", {540, 960}, {600, 100});
    InputField& field = object.AddComponent<InputField>();
    std::vector<std::string> ended;
    void SetUp() override {
        field.onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
    }
};

TEST_F(InputFieldTest, TypingEditsAtTheCaretAndReturnEndsTheEdit) {
    field.SetText("名前");
    scene.Tap(540, 960);
    ASSERT_TRUE(field.IsEditing());

    scene.Input().TextInput("は");
    scene.Step();
    scene.Input().KeyDown("Backspace");
    scene.Input().KeyDown("Backspace");  // one key per frame counts once
    scene.Step();
    // Backspace has to act before the text of the same frame: 名前 becomes 名, then 名札. The other
    // order would delete the 札 just typed and leave 名前.
    scene.Input().KeyDown("Backspace");
    scene.Input().TextInput("札");
    scene.Step();
    scene.Input().KeyDown("Return");
    scene.Step();

    EXPECT_EQ(field.Text(), "名札");
    EXPECT_FALSE(field.IsEditing());
    EXPECT_THAT(ended, ElementsAre("名札"));
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditWithTheText) {
    scene.AddImage("background", {540, 300}, {1080, 200});
    scene.Tap(540, 960);
    field.Type("abc");
    scene.Tap(540, 300);

    EXPECT_THAT(ended, ElementsAre("abc"));
    EXPECT_FALSE(field.IsSelected());
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
    field.characterLimit = 3;
    field.SetText("あいうえ");
    EXPECT_EQ(field.Text(), "あいう");
    field.SetSelection(3, 6);  // "い"
    // Replacing い leaves two characters, so under the limit of 3 only the x fits.
    field.Type("xyz");
    EXPECT_EQ(field.Text(), "あxう");
    field.SetSelection(4, 4);  // inside "う": snapped back to its start
    EXPECT_EQ(field.CaretPosition(), 4);
    // In UTF-8 あ takes bytes 0 to 2, x byte 3 and う bytes 4 to 6. Position 5 would split う, so the
    // caret goes back to 4.
    field.SetSelection(5, 5);
    EXPECT_EQ(field.CaretPosition(), 4);
}

TEST(TextLabelTest, TheObserverHearsRealChangesOnly) {
    UiTestScene scene;
    auto& label = scene.AddRect("label", {540, 960}, {400, 100}).AddComponent<TextLabel>();
    std::vector<std::string> seen;
    TextLabel::SetObserver([&](const TextLabel& l) { seen.push_back(l.Text()); });
    label.SetText("Level 1");
    label.SetText("Level 1");
    label.SetText("Clear!\n3 pt!!");
    // The observer is set on the class, not on this label, and captures a local vector by
    // reference, so it is cleared before that vector goes away.
    TextLabel::SetObserver({});
    label.SetText("unheard");

    EXPECT_THAT(seen, ElementsAre("Level 1", "Clear!\n3 pt!!"));
}

}  // namespace
