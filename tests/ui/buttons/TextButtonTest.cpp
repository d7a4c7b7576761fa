// TextButton: the caption is the first active text label, found again on enabling.
#include <gtest/gtest.h>

#include "engine/uikit/TextLabel.h"
#include "support/LogCapture.h"
#include "support/UiTestScene.h"
#include "ui/buttons/TextButton.h"

using namespace engine;
using Ostrel::TextButton;
using testing_support::UiTestScene;

namespace {

class TextButtonTest : public testing::Test {
protected:
    UiTestScene scene;
    SceneObject* buttonObject = nullptr;
    TextButton* button = nullptr;

    // Places the caption at the button's own centre, as a child of the current button object, so
    // the button has to be created first. The label is returned even when its object is inactive.
    TextLabel& AddCaption(const char* name, const char* text, bool active = true) {
        SceneObject& caption = scene.AddRect(name, {540, 960}, {300, 80}, buttonObject);
        // Set before the label is added, so a hidden caption's label is not active even briefly.
        caption.SetActive(active);
        auto& label = caption.AddComponent<TextLabel>();
        label.SetText(text);
        return label;
    }
    // Built as a template would be: the button is enabled once its children exist.
    void BuildButton(bool withHiddenCaption) {
        scene.engine.GetScene().Build([&] {
            buttonObject = &scene.AddImage("terms", {540, 960}, {400, 120});
            button = &buttonObject->AddComponent<TextButton>();
            // The hidden caption goes in first: a search that ignored the active state would
            // return it, and the name check in the first test would fail.
            if (withHiddenCaption) AddCaption("Hidden", "hidden", false);
            AddCaption("Caption", "利用規約");
        });
    }
};

TEST_F(TextButtonTest, ReadsAndWritesTheCaptionInAChild) {
    BuildButton(true);
    ASSERT_NE(button->Label(), nullptr);
    EXPECT_EQ(button->Label()->GetSceneObject().Name(), "Caption") << "inactive labels are skipped";
    EXPECT_EQ(button->Text(), "利用規約");

    button->SetText("プライバシーポリシー");

    EXPECT_EQ(button->Label()->Text(), "プライバシーポリシー");
}

TEST_F(TextButtonTest, AfterTheCaptionIsReplacedAndTheButtonReenabledTheNewOneIsUsed) {
    BuildButton(false);
    scene.engine.GetScene().Destroy(button->Label()->GetSceneObject());
    TextLabel& replacement = AddCaption("NewCaption", "とじる");
    // Null although the replacement is already a child, because the button looks for its caption
    // on being enabled and not on each call.
    EXPECT_EQ(button->Label(), nullptr) << "the destroyed caption is never handed out";

    // Switching off and on again is what sets off the new search.
    button->SetEnabled(false);
    button->SetEnabled(true);

    EXPECT_EQ(button->Label(), &replacement);
    EXPECT_EQ(button->Text(), "とじる");
}

TEST_F(TextButtonTest, WithoutACaptionTextIsEmptyAndWritingLogsAnError) {
    scene.engine.GetScene().Build([&] {
        button = &scene.AddImage("bare", {540, 960}, {400, 120}).AddComponent<TextButton>();
    });
    // Created after the button is built, so it collects just what the two calls below log.
    testing_support::LogCapture log;

    EXPECT_EQ(button->Text(), "");
    button->SetText("x");

    // Exactly one error: reading the missing caption is silent, writing to it is reported. The
    // message has to contain the object's name so that the button can be found.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("bare"), std::string::npos);
}

}  // namespace
