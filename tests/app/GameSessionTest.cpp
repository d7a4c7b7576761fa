// A run that an exception ends (one thrown past the engine's fault boundary, by the
// platform say) still keeps its progress, says why once and exits non-zero.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/GameSession.h"
#include "engine/backend/Host.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StoragePaths.h"
#include "support/TempDirectory.h"

namespace app {
namespace {

// Steps like the headless host; in frame `failAt` it changes the store and throws.
class FailingHost final : public engine::Host {
public:
    FailingHost(engine::Engine& engine, int failAt) : Host(engine), failAt_(failAt) {}
    bool PumpFrame() override {
        GetEngine().Step(1.0f / 60.0f);
        if (GetEngine().Clock().frameCount == failAt_) {
            engine::Prefs::SetInt("unsaved", 7);
            throw std::runtime_error("the platform broke");
        }
        return true;
    }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    bool ResizeWindow(int, int) override { return false; }

private:
    int failAt_;
};

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// Both ways a loop is driven: by the host's own loop (desktop, headless), and frame by
// frame from outside through Guard (the browser's animation frames).
using Driver = int (*)(GameSession&, const GameSession::HostFactory&);

int ByTheHostsLoop(GameSession& session, const GameSession::HostFactory& factory) { return session.Run(factory); }

int FrameByFrame(GameSession& session, const GameSession::HostFactory& factory) {
    if (session.Guard([&] { return session.Start(factory); }))
        while (session.Guard([&] { return session.KeepRunning() && session.Host().PumpFrame(); })) {
        }
    return session.Finish();
}

class GameSessionTest : public testing::TestWithParam<Driver> {};

TEST_P(GameSessionTest, AnExceptionThatReachesTheLoopIsSaidOnceAndTheProgressIsStillKept) {
    testing_support::TempDirectory dir;
    Options options;
    options.headless = true;
    options.seed = 7;
    options.maxSeconds = 10;  // the time limit, should the throw never come
    options.dataDir = (dir.Path() / "data").string();

    testing::internal::CaptureStderr();
    int status = -1;
    {
        GameSession session(options);
        status = GetParam()(session, [](engine::Engine& engine, const Options&) { return std::make_unique<FailingHost>(engine, 30); });
    }
    const std::string said = testing::internal::GetCapturedStderr();
    engine::StoragePaths::SetDataDirectory({});

    EXPECT_EQ(status, 1) << said;
    EXPECT_EQ(Count(said, "phase-runner: the run stopped: std::runtime_error: the platform broke\n"), 1u) << said;
    std::ifstream stored(dir.Path() / "data" / engine::Prefs::FileName);
    std::stringstream text;
    text << stored.rdbuf();
    EXPECT_NE(text.str().find("\"unsaved\":7"), std::string::npos) << text.str();
}

INSTANTIATE_TEST_SUITE_P(Drivers, GameSessionTest, testing::Values(&ByTheHostsLoop, &FrameByFrame),
                         [](const testing::TestParamInfo<Driver>& param) {
                             return param.param == &ByTheHostsLoop ? "ByTheHostsLoop" : "FrameByFrame";
                         });

}  // namespace
}  // namespace app
