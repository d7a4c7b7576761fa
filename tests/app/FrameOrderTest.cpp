// One frame, recorded stage by stage through the callbacks each stage makes, in the
// headless host and in a real window: both follow the frame order written in Engine.h,
// whichever service happened to be used first.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/DesktopHost.h"
#include "engine/backend/HeadlessHost.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraExtension.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/routine/AsyncOperation.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/WallClockTimer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/EventHandlers.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/UiRect.h"
#include "support/FramePump.h"
#include "support/LocalHttpServer.h"
#include "support/XvfbDisplay.h"
#include "TestWindow.h"

namespace app {
namespace {

using Lines = std::vector<std::string>;

// What the probe frame has done so far; null outside it.
Lines* record = nullptr;

void Note(const std::string& what) {
    if (record) record->push_back(what);
}

// An application service: it comes after the engine's own in every stage, so each of
// its lines closes a stage.
class StageProbe final : public engine::EngineService {
public:
    explicit StageProbe(engine::Engine& engine) : EngineService(engine) {}
    void FixedStep(float) override { Note("-- fixed step"); }
    void InputStage() override { Note("-- input stage"); }
    void RoutineStage() override { Note("-- routine stage"); }
    void TweenStage(float) override { Note("-- tween stage"); }
    void LateStage(float) override { Note("-- late stage"); }
    void RenderStage() override { Note("-- render stage"); }
    void EndOfFrame() override { Note("-- end of frame"); }
};

class TickProbe final : public engine::Component {
public:
    void OnFixedTick(float) override { Note("OnFixedTick"); }
    void OnFrame(float) override { Note("OnFrame"); }
};

class StartProbe final : public engine::Component {
public:
    void OnFirstActivated() override { Note("OnFirstActivated"); }
};

class ContactProbe final : public engine::Component, public engine::ContactListener {
public:
    void OnTriggerEntered(engine::Collider&) override { Note("OnTriggerEntered"); }
};

class DestroyProbe final : public engine::Component {
public:
    void OnDestroyed() override { Note("OnDestroyed"); }
};

class PressProbe final : public engine::Component, public engine::PointerDownHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override { Note("OnPointerDown"); }
};

class CameraHookProbe final : public engine::CameraExtension {
public:
    void PostPipelineStage(engine::VirtualCamera&, engine::CameraStage stage, engine::CameraState&, float) override {
        if (stage == engine::CameraStage::Finalize) Note("PostPipelineStage");
    }
};

engine::Routine ResumeInTheSecondFrame() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    Note("routine resumed");
}

// What the documented order makes of the probe frame.
const Lines WrittenOrder = {
    "OnFirstActivated",   // components added since the last frame start first
    "OnPointerDown",      // 1. input, then the UI events made of it
    "-- input stage",
    "OnFixedTick",        // 2. fixed tick: components,
    "OnTriggerEntered",   //    then the physics step and its contacts
    "-- fixed step",
    "OnFrame",            // 3.
    "main-thread task",   // 4. tasks, timers (and transfers), then routines
    "timer callback",
    "routine resumed",
    "-- routine stage",
    "tween completion",   // 5.
    "-- tween stage",
    "PostPipelineStage",  // 6. cameras and their hooks
    "-- late stage",
    "-- render stage",    // 7.
    "OnDestroyed",        // 8. destruction requested during the frame, then the services
    "-- end of frame",
};

struct HostCase {
    const char* name;
    bool window;
    friend std::ostream& operator<<(std::ostream& out, const HostCase& host) { return out << host.name; }
};

class FrameOrderTest : public ::testing::TestWithParam<HostCase> {
protected:
    void SetUp() override {
        if (GetParam().window) {
            PR_REQUIRE_DISPLAY();
            host = engine::DesktopHost::Open(engine, TestWindow());
            ASSERT_TRUE(host) << "a display is there, so the window must open";
        } else {
            host = std::make_unique<engine::HeadlessHost>(engine);
        }
    }
    void TearDown() override {
        record = nullptr;
        host.reset();
    }

    // One stepped frame; a paused window's pump steps nothing and is pumped again.
    void Frame() {
        const int before = engine.Clock().frameCount;
        for (int pump = 0; pump < 100 && engine.Clock().frameCount == before; ++pump) ASSERT_TRUE(host->PumpFrame());
        ASSERT_EQ(engine.Clock().frameCount, before + 1) << "the host stepped no frame";
    }

    engine::Engine engine;
    std::unique_ptr<engine::Host> host;
};

TEST_P(FrameOrderTest, OneFrameRunsEveryStageInTheWrittenOrder) {
    engine.Service<StageProbe>();
    engine::Scene& scene = engine.GetScene();
    scene.CreateObject("probe").AddComponent<TickProbe>();

    engine::SceneObject& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& pad = scene.CreateObject("pad", &canvas.GetTransform());
    pad.AddComponent<engine::UiRect>().Stretch();
    pad.AddComponent<engine::Image>();
    pad.AddComponent<PressProbe>();

    engine::SceneObject& main = scene.CreateObject("main camera");
    main.AddComponent<engine::Camera>().isMainCamera = true;
    main.AddComponent<engine::CameraBrain>();
    engine::SceneObject& shot = scene.CreateObject("shot");
    shot.AddComponent<engine::VirtualCamera>();
    shot.AddComponent<CameraHookProbe>();

    // The routine scheduler is made here, before the timer: the stage's order must not
    // follow which came first.
    engine::StartRoutine(scene.CreateObject("runner"), ResumeInTheSecondFrame());
    Frame();

    // Armed between frames, for the next one.
    scene.CreateObject("late").AddComponent<StartProbe>();
    engine::SceneObject& zone = scene.CreateObject("zone");
    zone.AddComponent<engine::BoxCollider>(engine::Vec3(2.0f)).SetTrigger(true);
    engine::SceneObject& mover = scene.CreateObject("mover");
    mover.AddComponent<engine::BoxCollider>(engine::Vec3(1.0f));
    mover.AddComponent<engine::Rigidbody>().SetKinematic(true);
    mover.AddComponent<ContactProbe>();
    engine.Service<engine::InputSystem>().PointerDown(0, engine::DeviceInfo::Current().screenWidth * 0.5f,
                                                      engine::DeviceInfo::Current().screenHeight * 0.5f);
    engine.Tasks().Post([] { Note("main-thread task"); });
    engine.Service<engine::WallClockTimer>().After(-1, [] { Note("timer callback"); });
    engine::tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.0f).OnComplete([] { Note("tween completion"); });
    engine::SceneObject& doomed = scene.CreateObject("doomed");
    doomed.AddComponent<DestroyProbe>();
    scene.Destroy(doomed);

    Lines frame;
    record = &frame;
    Frame();
    record = nullptr;
    EXPECT_EQ(frame, WrittenOrder);
}

INSTANTIATE_TEST_SUITE_P(Hosts, FrameOrderTest,
                         ::testing::Values(HostCase{"Headless", false}, HostCase{"Window", true}),
                         [](const auto& param) { return std::string(param.param.name); });

// Notes, at each fixed tick, the frame it runs in and whether the press has arrived.
class PressedAtTick final : public engine::Component, public engine::PointerDownHandler {
public:
    struct Tick {
        int frame;
        bool pressed;
    };
    std::vector<Tick> ticks;
    bool pressed = false;

    void OnPointerDown(engine::PointerEventData&) override { pressed = true; }
    void OnFixedTick(float) override { ticks.push_back({engine::Time::FrameCount(), pressed}); }
};

// At 60 frames a second and 0.02 s ticks, frames 1, 7, 13, ... run no tick.
TEST(PressToTickTest, APressReachesTheTickOfItsOwnFrameOrOfTheNextFrameThatHasOne) {
    struct Case {
        const char* name;
        int pressBeforeFrame;
        int firstTickFrameToSeeIt;
    };
    for (const Case& c : {Case{"a frame with a tick", 4, 4}, Case{"a frame without a tick", 7, 8}}) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        engine::Scene& scene = engine.GetScene();
        engine::SceneObject& canvas = scene.CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& pad = scene.CreateObject("pad", &canvas.GetTransform());
        pad.AddComponent<engine::UiRect>().Stretch();
        pad.AddComponent<engine::Image>();
        PressedAtTick& probe = pad.AddComponent<PressedAtTick>();
        for (int frame = 1; frame <= 10; ++frame) {
            if (frame == c.pressBeforeFrame)
                engine.Service<engine::InputSystem>().PointerDown(
                    0, engine::DeviceInfo::Current().screenWidth * 0.5f, engine::DeviceInfo::Current().screenHeight * 0.5f);
            engine.Step(1.0f / 60.0f);
        }
        ASSERT_FALSE(probe.ticks.empty());
        EXPECT_FALSE(std::any_of(probe.ticks.begin(), probe.ticks.end(),
                                 [](const PressedAtTick::Tick& t) { return t.frame == 7; }))
            << "frame 7 was to run no tick";
        const auto first = std::find_if(probe.ticks.begin(), probe.ticks.end(),
                                        [](const PressedAtTick::Tick& t) { return t.pressed; });
        ASSERT_NE(first, probe.ticks.end()) << "no tick saw the press";
        EXPECT_EQ(first->frame, c.firstTickFrameToSeeIt);
    }
}

engine::Routine AwaitTransfer(std::shared_ptr<engine::AsyncOperation<int>> transfer, int& resumedIn) {
    co_await transfer;
    resumedIn = engine::Time::FrameCount();
}

// A transfer that finishes in a frame resumes the routine awaiting it in that frame,
// whether the routine scheduler or the client was made first.
TEST(TransferResumeTest, ARoutineGoesOnInTheFrameItsTransferFinished) {
    testing_support::LocalHttpServer server;
    server.Route("/", testing_support::CannedResponse{200, "ok", {}});
    for (const bool schedulerFirst : {true, false}) {
        SCOPED_TRACE(schedulerFirst ? "scheduler first" : "client first");
        int finishedIn = -1, resumedIn = -1;
        engine::Engine engine;
        if (schedulerFirst) engine.Service<engine::RoutineScheduler>();
        auto transfer = std::make_shared<engine::AsyncOperation<int>>();
        engine::HttpRequest request;
        request.url = server.Url("/");
        engine.Service<engine::HttpClient>().Send(request, [&finishedIn, transfer](engine::HttpResponse& response) {
            finishedIn = engine::Time::FrameCount();
            transfer->Complete(response.statusCode);
        });
        engine::StartRoutine(engine.GetScene().CreateObject("host"), AwaitTransfer(transfer, resumedIn));
        testing_support::PumpUntil(engine, [&] { return resumedIn >= 0; });
        EXPECT_EQ(resumedIn, finishedIn);
    }
}

}  // namespace
}  // namespace app
