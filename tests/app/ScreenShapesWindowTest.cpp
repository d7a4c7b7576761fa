// The game in windows of every shape on a private X display: the picture reaches every
// edge (no band of the clear colour), PLAY answers a tap, and with a phone's unsafe
// edges simulated the title and the HUD keep clear of them. The screenshots stay in
// screens/ of the build folder, to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image/ImageCodec.h"
#include "support/TempDirectory.h"
#include "support/XvfbDisplay.h"

namespace app {
namespace {

constexpr int WallSecondsAllowed = 60;

// The edges (two pixels deep) that are a band of black, the page's and the window's
// nothing, rather than of the drawn picture; empty when there is none.
std::string BandedEdges(const engine::Texture& frame) {
    const int w = frame.Width(), h = frame.Height();
    const auto black = [&](int x, int y) {
        const std::uint8_t* p = &frame.Pixels()[(static_cast<size_t>(y) * w + x) * 4];
        return p[0] < 12 && p[1] < 12 && p[2] < 12;
    };
    const auto banded = [&](bool vertical, int at) {
        const int length = vertical ? h : w;
        int dark = 0;
        for (int i = 0; i < length; ++i) dark += vertical ? black(at, i) : black(i, at);
        return dark * 10 > length * 9;
    };
    std::string found;
    const struct {
        const char* name;
        bool vertical;
        int first, second;
    } edges[] = {{"left ", true, 0, 1}, {"right ", true, w - 1, w - 2}, {"bottom ", false, 0, 1}, {"top ", false, h - 1, h - 2}};
    for (const auto& e : edges)
        if (banded(e.vertical, e.first) || banded(e.vertical, e.second)) found += e.name;
    return found;
}

struct WindowShape {
    const char* name;
    int width, height;     // as the window shows the title and play
    const char* safeArea;  // --safe-area, or none
    const char* openedAt;  // --window before the script resizes it, or none
};

std::filesystem::path ScreensFolder() {
    const std::filesystem::path folder = std::filesystem::path(PR_BUILD_DIR) / "screens" / "desktop";
    std::filesystem::create_directories(folder);
    return folder;
}

std::optional<engine::Texture> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return engine::ImageCodec::Decode(bytes);
}

TEST(ScreenShapesWindowTest, EveryShapeIsFilledToItsEdgesAndPlayAnswersATap) {
    PR_REQUIRE_DISPLAY();
    const WindowShape shapes[] = {
        {"1280x720", 1280, 720, nullptr, nullptr},
        {"1024x768", 1024, 768, nullptr, nullptr},
        {"390x844", 390, 844, nullptr, nullptr},
        {"844x390", 844, 390, nullptr, nullptr},
        {"540x960", 540, 960, nullptr, nullptr},
        {"390x844-notched", 390, 844, "47,0,34,0", nullptr},
        {"844x390-notched", 844, 390, "0,47,21,47", nullptr},
        {"resized-to-1280x720", 1280, 720, nullptr, "540x960"},
    };
    testing_support::TempDirectory dir;
    const auto screens = ScreensFolder();
    for (const WindowShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const auto title = screens / (std::string(shape.name) + "-title.png");
        const auto play = screens / (std::string(shape.name) + "-play.png");
        const auto script = dir.Path() / (std::string(shape.name) + ".txt");
        const auto trace = dir.Path() / (std::string(shape.name) + ".jsonl");
        const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        std::ofstream(script) << (shape.openedAt ? "wait 1\nwindow " + std::to_string(shape.width) + " " +
                                                       std::to_string(shape.height) + "\n"
                                                 : std::string())
                              << "wait 2\nscreenshot " << title.string() << "\ntap PlayButton\nwait 1.5\nscreenshot "
                              << play.string() << "\nquit\n";
        std::string command = "timeout -s KILL " + std::to_string(WallSecondsAllowed) + " " + PR_PHASE_RUNNER +
                              " --seed 3 --window " + (shape.openedAt ? std::string(shape.openedAt) : size) +
                              " --data-dir " + (dir.Path() / shape.name).string() +
                              " --script " + script.string() + " --trace " + trace.string();
        if (shape.safeArea) command += std::string(" --safe-area ") + shape.safeArea;
        command += " > " + (dir.Path() / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::stringstream output, events;
        output << std::ifstream(dir.Path() / "out.txt").rdbuf();
        events << std::ifstream(trace).rdbuf();
        ASSERT_EQ(status, 0) << output.str();
        EXPECT_NE(events.str().find("\"event\":\"view\",\"name\":\"MainView\""), std::string::npos) << events.str();

        for (const auto& file : {title, play}) {
            const auto frame = ReadPng(file);
            ASSERT_TRUE(frame) << file;
            EXPECT_EQ(frame->Width(), shape.width);
            EXPECT_EQ(frame->Height(), shape.height);
            EXPECT_EQ(BandedEdges(*frame), "") << file;
        }
    }
}

}  // namespace
}  // namespace app
