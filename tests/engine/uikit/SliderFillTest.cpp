// The fill of a slider follows its value.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/uikit/Slider.h"
#include "engine/uikit/UiRect.h"

namespace engine {
namespace {

// Gives a slider a child rectangle as its fill and checks the child's size right after SetValue,
// with no frame in between. On a track 200 wide, 0.25 gives 50, 1.5 is clamped to 1 and gives 200,
// and -3 gives 0.
TEST(SliderFillTest, FillStretchesFromTheLeftToTheClampedValue) {
    Engine engine;
    SceneObject& track = engine.GetScene().CreateObject("Track");
    track.AddComponent<UiRect>().SetSizeDelta(Vec2(200.0f, 20.0f));
    UiRect& fill = engine.GetScene().CreateObject("Fill", &track.GetTransform()).AddComponent<UiRect>();
    Slider& slider = track.AddComponent<Slider>();
    slider.fillRect = fill;
    const struct {
        float value;
        float width;
    } cases[] = {{0.25f, 50.0f}, {1.5f, 200.0f}, {-3.0f, 0.0f}};
    for (const auto& c : cases) {
        slider.SetValue(c.value);
        EXPECT_FLOAT_EQ(fill.Size().x, c.width) << c.value;
        EXPECT_FLOAT_EQ(fill.Size().y, 20.0f);
    }
}

}  // namespace
}  // namespace engine
