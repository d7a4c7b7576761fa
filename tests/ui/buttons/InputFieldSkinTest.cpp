// InputFieldSkin: the shadow is shown while its field is being edited.
#include <gtest/gtest.h>

#include "engine/uikit/InputField.h"
#include "support/UiTestScene.h"
#include "ui/buttons/InputFieldSkin.h"

using namespace engine;
using Ostrel::InputFieldSkin;
using testing_support::UiTestScene;

namespace {

// The members build the scene in declaration order, and each needs those before it: the shadow is
// a child of the field object, and both components are added to that object.
class InputFieldSkinTest : public testing::Test {
protected:
    UiTestScene scene;
    SceneObject& fieldObject = scene.AddImage("field", {540, 960}, {600, 100});
    SceneObject& shadowObject = scene.AddImage("shadow", {540, 950}, {620, 120}, &fieldObject);
    InputField& field = fieldObject.AddComponent<InputField>();
    InputFieldSkin& skin = fieldObject.AddComponent<InputFieldSkin>();

    void SetUp() override {
        // Covers y from 200 to 400, well below the field, so the tap at y 300 lands on something
        // other than the field.
        scene.AddImage("background", {540, 300}, {1080, 200});
        // The shadow overlaps the field, including the tapped point, and would otherwise be a
        // raycast target there itself.
        shadowObject.GetComponent<Image>()->raycastTarget = false;
        skin.shadow = Ref<Image>(shadowObject.GetComponent<Image>());
        // The skin wakes in this frame, after its shadow has been assigned, and hides it.
        scene.Step();  // first activation
    }
};

TEST_F(InputFieldSkinTest, HiddenAtStartShownWhileSelectedHiddenWhenConfirmed) {
    EXPECT_FALSE(shadowObject.ActiveSelf());

    scene.Tap(540, 960);
    EXPECT_TRUE(shadowObject.ActiveSelf());

    scene.Input().KeyDown("Return");
    // The key press is only queued until a frame delivers it.
    scene.Step();
    EXPECT_FALSE(shadowObject.ActiveSelf());
    EXPECT_FALSE(field.IsEditing());
}

TEST_F(InputFieldSkinTest, LeavingTheFieldHidesTheShadow) {
    scene.Tap(540, 960);
    ASSERT_TRUE(shadowObject.ActiveSelf());

    scene.Tap(540, 300);

    EXPECT_FALSE(shadowObject.ActiveSelf());
}

}  // namespace
