// ui_frame: one whole engine frame of the screens framework at rest, a view open and a
// dialog on top, and what such a steady frame allocates.
//
// The scene is the framework's own: the view stack with its transition runner and
// overlay on a canvas, the dialog layer above it; the title view and the dialog come from
// templates, the dialog through the labelled load as at start-up. Figures:
//   ui.frame_allocations_steady   heap allocations in one steady frame, the most seen
//                                 over 300 frames once warm (target 0)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/TextLabel.h"
#include "engine/uikit/UiGroup.h"
#include "engine/uikit/UiRect.h"
#include "shell/KivAasReference.h"
#include "ui/dialogs/KivMessageModal.h"
#include "ui/dialogs/ModalManager.h"
#include "ui/views/BaseView.h"
#include "ui/views/ViewManager.h"
#include "ui/views/ViewTransition.h"

#include "AllocationCounter.h"
#include "RunCases.h"

namespace {

constexpr float Frame = 1 / 60.0f;

// A title view that does a little work each frame, as the game's do.
class BenchTitleView : public Ostrel::BaseView {
public:
    int updates = 0;
    void OnUpdate() override { ++updates; }
};

engine::SceneObject& AddElement(engine::Scene& scene, engine::SceneObject& parent, const char* name) {
    engine::SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
    object.AddComponent<engine::UiRect>().SetSize({400.0f, 120.0f});
    return object;
}

// The framework's screens at rest: the title view open and a message dialog on top.
class RestingScreens {
public:
    RestingScreens() {
        RegisterTemplates();
        BuildScene();
        LoadDialogTemplates();
        views_->Initialize();
        dialogs_->Initialize();
        RunFrames(60);
        Ostrel::KivMessageModal* message = Ostrel::ModalManager::Open<Ostrel::KivMessageModal>();
        message->Setup(
            "タイトル", "本文", "はい", [] {}, "いいえ", [] {});
        RunFrames(60);
    }
    ~RestingScreens() {
        engine::TemplateRegistry::Unregister("TitleView");
        engine::TemplateRegistry::Unregister("BenchMessage");
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) engine_.Step(Frame);
    }
    bool Resting() const {
        const auto* title = dynamic_cast<const BenchTitleView*>(Ostrel::ViewManager::CurrentView());
        return title && title->IsActiveView && title->updates > 0 && Ostrel::ModalManager::IsOpened();
    }

private:
    void RegisterTemplates() {
        engine::TemplateRegistry::Register(
            engine::ObjectTemplate("TitleView", [this](engine::Transform* parent) -> engine::SceneObject& {
                engine::SceneObject& root = scene_.CreateObject("TitleView", parent);
                root.AddComponent<engine::UiRect>().Stretch();
                root.AddComponent<engine::Image>();
                root.AddComponent<BenchTitleView>();
                AddElement(scene_, root, "LevelLabel").AddComponent<engine::TextLabel>().SetText("Level 1");
                engine::SceneObject& play = AddElement(scene_, root, "PlayButton");
                play.AddComponent<engine::Image>();
                play.AddComponent<engine::Button>();
                return root;
            }));
        engine::TemplateRegistry::Register(
            engine::ObjectTemplate("BenchMessage", [this](engine::Transform* parent) -> engine::SceneObject& {
                engine::SceneObject& root = scene_.CreateObject("BenchMessage", parent);
                root.AddComponent<engine::UiRect>().Stretch();
                auto& modal = root.AddComponent<Ostrel::KivMessageModal>();
                engine::SceneObject& background = AddElement(scene_, root, "Background");
                background.AddComponent<engine::Image>();
                engine::SceneObject& body = AddElement(scene_, root, "Body");
                body.AddComponent<engine::Image>();
                modal.titleLabel = AddElement(scene_, body, "Title").AddComponent<engine::TextLabel>();
                modal.textLabel = AddElement(scene_, body, "Text").AddComponent<engine::TextLabel>();
                engine::SceneObject& accept = AddElement(scene_, body, "AcceptButton");
                accept.AddComponent<engine::Image>();
                modal.acceptButton = accept.AddComponent<engine::Button>();
                modal.acceptButtonLabel =
                    AddElement(scene_, accept, "Label").AddComponent<engine::TextLabel>();
                engine::SceneObject& deny = AddElement(scene_, body, "DenyButton");
                deny.AddComponent<engine::Image>();
                modal.denyButton = deny.AddComponent<engine::Button>();
                modal.denyButtonLabel = AddElement(scene_, deny, "Label").AddComponent<engine::TextLabel>();
                return root;
            }));
    }

    void BuildScene() {
        scene_.Build([&] {
            engine::SceneObject& canvas = scene_.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            engine::SceneObject& wrapper = scene_.CreateObject("MainWrapper", &canvas.GetTransform());
            wrapper.AddComponent<engine::UiRect>().Stretch();
            engine::SceneObject& fade = scene_.CreateObject("FadeImage", &canvas.GetTransform());
            fade.AddComponent<engine::UiRect>().Stretch();
            fade.AddComponent<engine::Image>();
            auto& overlay = fade.AddComponent<engine::UiGroup>();
            canvas.AddComponent<Ostrel::ViewTransition>().fadeImage = overlay;
            views_ = &canvas.AddComponent<Ostrel::ViewManager>();
            views_->mainWrapper = *wrapper.GetComponent<engine::UiRect>();
            engine::SceneObject& modals = scene_.CreateObject("Modals", &canvas.GetTransform());
            modals.AddComponent<engine::UiRect>().Stretch();
            dialogs_ = &modals.AddComponent<Ostrel::ModalManager>();
        });
    }

    // Through the catalogue, as at start-up; the catalogue answers from its worker.
    void LoadDialogTemplates() {
        const std::filesystem::path manifest =
            std::filesystem::temp_directory_path() / "pr-bench-ui-frame.txt";
        std::ofstream(manifest) << "BenchMessage Template ModalPrefab template:BenchMessage\n";
        auto catalogue = std::make_unique<engine::AssetCatalogue>(engine_);
        catalogue->LoadManifest(manifest);
        engine::Assets::SetCatalogue(std::move(catalogue));
        bool loaded = false;
        engine::StartRoutine(*views_, Ostrel::KivAasReference::LoadAll([&] { loaded = true; }));
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!loaded && std::chrono::steady_clock::now() < giveUp) {
            engine_.Step(Frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::filesystem::remove(manifest);
    }

    engine::Engine engine_;
    engine::Scene& scene_ = engine_.GetScene();
    Ostrel::ViewManager* views_ = nullptr;
    Ostrel::ModalManager* dialogs_ = nullptr;
};

void SteadyFrame(benchmark::State& state) {
    RestingScreens screens;
    for (auto _ : state) screens.RunFrames(1);
}
BENCHMARK(SteadyFrame)->Unit(benchmark::kMicrosecond);

// -1 when the screens never came to rest (the figure would mean nothing).
long SteadyFrameAllocations() {
    RestingScreens screens;
    if (!screens.Resting()) return -1;
    return bench::MostAllocationsPerCall(300, [&] { screens.RunFrames(1); });
}

}  // namespace

int main(int argc, char** argv) {
    // The settings asset lists more views than this scene has; its error lines are noise.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    if (!bench::RunCases(argc, argv)) return 1;
    std::printf("ui.frame_allocations_steady: %ld\n", SteadyFrameAllocations());
    return 0;
}
