// The cursor overlay puts its picture's centre on the pointer: the arrow's tip must be
// there, and the arrow hang down and to the right of it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/assets/AssetRoots.h"
#include "engine/image/ImageCodec.h"

namespace {

TEST(CursorPictureTest, TheArrowsTipIsAtThePicturesCentre) {
    const auto path = engine::AssetRoots::Find("sprites/cursor.png");
    ASSERT_TRUE(path);
    std::ifstream file(*path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto picture = engine::ImageCodec::Decode(bytes);
    ASSERT_TRUE(picture);
    const int w = picture->Width(), h = picture->Height();
    // Rows bottom first: "above" is a larger y. The outline may reach a few pixels past
    // the centre lines; nothing else lies left of or above them.
    constexpr int Outline = 6;
    int stray = 0, drawn = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (picture->GetPixel(x, y).a <= 128) continue;
            ++drawn;
            if (x < w / 2 - Outline || y >= h / 2 + Outline) ++stray;
        }
    EXPECT_EQ(stray, 0) << "drawn left of or above the centre";
    EXPECT_GT(drawn, 0);
    // Drawn within a few pixels of the centre: the tip.
    bool tip = false;
    for (int dy = 0; dy < Outline; ++dy)
        for (int dx = 0; dx < Outline; ++dx) tip = tip || picture->GetPixel(w / 2 + dx, h / 2 - 1 - dy).a > 128;
    EXPECT_TRUE(tip);
}

}  // namespace
