// The safe area an Android build reads from its activity, one edge at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "FakeActivity.h"
#include "engine/backend/AndroidSafeArea.h"

namespace engine {
namespace {

// safeAreaInset(edge) answered by `inset`, for edges 0 to 3 (left, top, right, bottom).
testing::FakeActivity::Answer Insets(JavaValue (*inset)(std::int32_t edge)) {
    return [inset](std::span<const JavaValue> arguments) {
        const auto* edge = arguments.size() == 1 ? std::get_if<std::int32_t>(&arguments[0]) : nullptr;
        return edge ? inset(*edge) : JavaValue();
    };
}

TEST(AndroidSafeAreaTest, EachEdgeIsTheActivitysAnswerForIt) {
    testing::FakeActivity java;
    java.answers["safeAreaInset"] = Insets([](std::int32_t edge) { return JavaValue(10 * (edge + 1)); });
    EXPECT_EQ(AndroidSafeAreaInsets(java), (ScreenInsets{.left = 10, .top = 20, .right = 30, .bottom = 40}));
    EXPECT_EQ(java.calls.back(), "activity.safeAreaInset (I)I (3)");
}

TEST(AndroidSafeAreaTest, AnEdgeWithoutAnAnswerIsZero) {
    testing::FakeActivity java;
    java.answers["safeAreaInset"] = Insets([](std::int32_t edge) {
        if (edge == 0) return JavaValue(-5);                  // nonsense
        if (edge == 1) return JavaValue(std::string("47"));  // not an int
        if (edge == 2) return JavaValue();                    // the call failed
        return JavaValue(34);
    });
    EXPECT_EQ(AndroidSafeAreaInsets(java), (ScreenInsets{.left = 0, .top = 0, .right = 0, .bottom = 34}));
    java.hasActivity = false;
    EXPECT_EQ(AndroidSafeAreaInsets(java), ScreenInsets{});
}

}  // namespace
}  // namespace engine
