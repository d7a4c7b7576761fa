// ui_events: the cost of one pointer press on a busy canvas, and what a steady UI frame
// allocates.
//
// 1,000 images in a grid on an overlay canvas; the press lands on the one drawn first,
// so the hit test walks all the others before it finds it, then the press is dispatched
// to an event trigger. Figures:
//   ui.event_dispatch_us_1000_elements   mean microseconds of that hit test and dispatch
//   ui.event_frame_allocations_steady    heap allocations in one engine frame of a drag
//                                        over the same canvas (target 0)
//   ui.input_stage_us_1000_elements      mean microseconds of the whole UI input stage
//                                        (the refresh of rectangles, hit shapes and
//                                        draw order, then dispatch) in a frame at rest
//                                        over the same canvas (target <= 10)
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/EventTrigger.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/UiRect.h"
#include "engine/uikit/UiSystem.h"

#include "AllocationCounter.h"
#include "RunCases.h"

namespace {

constexpr int Columns = 25;
constexpr int Rows = 40;
constexpr engine::Vec2 Cell{1080.0f / Columns, 1920.0f / Rows};

// Centre of grid cell `index`, in screen pixels on the 1080 x 1920 default screen.
engine::Vec2 CellCentre(int index) {
    return {(static_cast<float>(index % Columns) + 0.5f) * Cell.x, (static_cast<float>(index / Columns) + 0.5f) * Cell.y};
}

struct BusyCanvas {
    engine::Engine engine;
    engine::InputSystem& input = engine.Service<engine::InputSystem>();
    engine::UiSystem& ui = engine.Service<engine::UiSystem>();
    long presses = 0;

    BusyCanvas() {
        engine::Scene& scene = engine.GetScene();
        engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        engine.Step(1.0f / 60.0f);
        for (int i = 0; i < Columns * Rows; ++i) {
            engine::SceneObject& object = scene.CreateObject("Element", &canvasObject.GetTransform());
            auto& rect = object.AddComponent<engine::UiRect>();
            rect.SetAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
            rect.SetSizeDelta(Cell * 0.9f);
            rect.SetAnchoredPosition(CellCentre(i));
            object.AddComponent<engine::Image>();
            auto& trigger = object.AddComponent<engine::EventTrigger>();
            trigger.triggers.push_back({engine::UiEventKind::PointerDown, {}});
            trigger.triggers.back().callback.AddListener([this](engine::BaseEventData&) { ++presses; });
        }
        engine.Step(1.0f / 60.0f);
    }
};

double dispatchSeconds = 0.0;
long dispatchCount = 0;

void PointerDownOnBusyCanvas(benchmark::State& state) {
    BusyCanvas canvas;
    const engine::Vec2 target = CellCentre(0);
    canvas.ui.Refresh();
    for (auto _ : state) {
        canvas.input.PointerDown(0, target.x, target.y);
        canvas.input.InputStage();
        const auto start = std::chrono::steady_clock::now();
        canvas.ui.Events().Process(canvas.input);
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        dispatchSeconds += seconds;
        ++dispatchCount;
        canvas.input.PointerUp(0, target.x, target.y);
        canvas.input.InputStage();
        canvas.ui.Events().Process(canvas.input);
    }
    if (canvas.presses != state.iterations()) state.SkipWithError("a press was not delivered");
}
BENCHMARK(PointerDownOnBusyCanvas)->UseManualTime()->Unit(benchmark::kMicrosecond);

double inputStageSeconds = 0.0;
long inputStageCount = 0;

void InputStageAtRest(benchmark::State& state) {
    BusyCanvas canvas;
    canvas.input.InputStage();
    canvas.ui.InputStage();
    for (auto _ : state) {
        canvas.input.InputStage();
        const auto start = std::chrono::steady_clock::now();
        canvas.ui.InputStage();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        inputStageSeconds += seconds;
        ++inputStageCount;
    }
}
BENCHMARK(InputStageAtRest)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A drag across the grid: warm up, then count what the later frames allocate.
long SteadyFrameAllocations() {
    BusyCanvas canvas;
    constexpr int WarmUpFrames = 60;
    constexpr int CountedFrames = 60;
    canvas.input.PointerDown(0, 10, 10);
    long counted = 0;
    for (int frame = 0; frame < WarmUpFrames + CountedFrames; ++frame) {
        canvas.input.PointerMove(0, 10.0f + static_cast<float>(frame % 100) * 10.0f, 960.0f);
        const long before = bench::Allocations();
        canvas.engine.Step(1.0f / 60.0f);
        if (frame >= WarmUpFrames) counted += bench::Allocations() - before;
    }
    return counted / CountedFrames;
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::RunCases(argc, argv)) return 1;
    if (dispatchCount > 0)
        std::printf("ui.event_dispatch_us_1000_elements: %.3f\n", dispatchSeconds / static_cast<double>(dispatchCount) * 1e6);
    if (inputStageCount > 0)
        std::printf("ui.input_stage_us_1000_elements: %.3f\n",
                    inputStageSeconds / static_cast<double>(inputStageCount) * 1e6);
    std::printf("ui.event_frame_allocations_steady: %ld\n", SteadyFrameAllocations());
    return 0;
}
