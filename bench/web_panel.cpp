// web_panel: frames with web panels at rest on an overlay canvas, and what such a steady
// frame allocates. The web views are the stand-ins of a headless run: the figure is the
// panels' own per-frame work (size check, group opacity, visibility).
//   web_panel.frame_allocations_steady   heap allocations in one steady frame with 32
//                                        panels, the most seen over 300 frames (target 0)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/UiGroup.h"
#include "engine/uikit/UiRect.h"
#include "ui/web/WebViewRect.h"

#include "AllocationCounter.h"
#include "RunCases.h"

namespace {

constexpr float Frame = 1 / 60.0f;
constexpr int Panels = 32;

// Panels in a grid under one UI group, each initialised and showing a page.
class RestingPanels {
public:
    RestingPanels() {
        engine::Scene& scene = engine_.GetScene();
        scene.Build([&] {
            engine::SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            engine::SceneObject& group = scene.CreateObject("Group", &canvas.GetTransform());
            group.AddComponent<engine::UiRect>().Stretch();
            group.AddComponent<engine::UiGroup>();
            for (int i = 0; i < Panels; ++i) {
                engine::SceneObject& panel = scene.CreateObject("Panel", &group.GetTransform());
                auto& rect = panel.AddComponent<engine::UiRect>();
                rect.SetSize({120.0f, 200.0f});
                rect.SetAnchoredPosition(
                    {static_cast<float>(i % 8) * 130.0f, static_cast<float>(i / 8) * 210.0f});
                panel.AddComponent<Ostrel::WebViewRect>();
            }
        });
        for (auto* panel : scene.FindObjectsOfType<Ostrel::WebViewRect>()) {
            panel->Initialize([](const std::string&) {});
            panel->Open("https://example.com/news");
        }
        RunFrames(10);
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine_.Step(Frame);
    }

private:
    engine::Engine engine_;
};

void SteadyFrame(benchmark::State& state) {
    RestingPanels panels;
    for (auto _ : state) panels.RunFrames(1);
}
BENCHMARK(SteadyFrame)->Unit(benchmark::kMicrosecond);

long SteadyFrameAllocations() {
    RestingPanels panels;
    return bench::MostAllocationsPerCall(300, [&] { panels.RunFrames(1); });
}

}  // namespace

int main(int argc, char** argv) {
    // The stand-in's note that no web view exists is noise here.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    if (!bench::RunCases(argc, argv)) return 1;
    std::printf("web_panel.frame_allocations_steady: %ld\n", SteadyFrameAllocations());
    return 0;
}
