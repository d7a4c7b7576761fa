// UI groups: opacity multiplies down the hierarchy; a group may ignore its parents.
#include <gtest/gtest.h>

#include "engine/uikit/UiGroup.h"
#include "support/UiTestScene.h"

using namespace engine;
using testing_support::UiTestScene;

namespace {

// Nests two groups above an image and reads its effective opacity after each change, with no frame
// in between. All three factors give 0.1; when the inner group ignores its parents, the dialog's
// 0.5 drops out and 0.2 is left.
TEST(UiGroupTest, OpacityIsTheProductOfTheGroupsAboveAndTheColour) {
    UiTestScene scene;
    SceneObject& dialog = scene.AddRect("dialog", {540, 960}, {800, 800});
    dialog.AddComponent<UiGroup>().alpha = 0.5f;
    SceneObject& body = scene.AddRect("body", {540, 960}, {600, 600}, &dialog);
    auto& bodyGroup = body.AddComponent<UiGroup>();
    bodyGroup.alpha = 0.4f;
    SceneObject& icon = scene.AddImage("icon", {540, 960}, {100, 100}, &body);
    auto& image = *icon.GetComponent<Image>();
    image.color.a = 0.5f;

    EXPECT_FLOAT_EQ(image.EffectiveOpacity(), 0.5f * 0.4f * 0.5f);

    bodyGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(image.EffectiveOpacity(), 0.4f * 0.5f);

    // A disabled group loses both its alpha and its ignoreParentGroups, so the dialog counts
    // again: 0.5 x 0.5 = 0.25.
    bodyGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(image.EffectiveOpacity(), 0.5f * 0.5f);
}

}  // namespace
