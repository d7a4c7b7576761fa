// RunFixture: a whole run's scene, small: the cameras with their director, the player
// actor on a kinematic body, the run controller, the clear banner and, on demand, the
// dialog manager with the result dialog's template, over a sandboxed progress record.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ActorFixture.h"
#include "ProgressSandbox.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/TextLabel.h"
#include "engine/uikit/UiRect.h"
#include "game/GameManager.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/dialogs/HcgResultModal.h"
#include "presentation/overlay/ResultViewLayout.h"
#include "shell/CollisionEventListener.h"
#include "shell/KivAasReference.h"
#include "support/FramePump.h"
#include "support/TempDirectory.h"
#include "ui/buttons/IgnoreDoubleTapButton.h"
#include "ui/dialogs/ModalManager.h"

namespace Ostrel::HyperCasualGame {

class RunFixture : public ActorFixture {
protected:
    RunFixture() {
        scene.Build([&] {
            engine::SceneObject& eye = scene.CreateObject("Main Camera");
            eye.AddComponent<engine::Camera>();
            eye.AddComponent<engine::CameraBrain>();
            for (const char* name : {"Default", "Player", "Goal", "FinishCamera"}) {
                engine::SceneObject& object = scene.CreateObject(name);
                object.GetTransform().SetPosition({0, 5, -10});
                object.AddComponent<engine::VirtualCamera>();
            }
            scene.CreateObject("CameraManager").AddComponent<CameraManager>().defaultCameraName = "Default";
        });
        actor = &MakeActor([&](engine::SceneObject& object) {
            object.AddComponent<engine::Rigidbody>().SetKinematic(true);
            object.AddComponent<engine::BoxCollider>();
            temperature = &object.AddComponent<TempManager>();
            auto& animator = object.AddComponent<engine::Animator>();
            for (const char* state : {"Ice", "Water", "Cloud"}) animator.AddState({state, 1.0f, true, {}});
            temperature->animator = animator;
            engine::SceneObject& gauge = scene.CreateObject("Gauge", &object.GetTransform());
            temperature->slider = gauge.AddComponent<engine::Slider>();
            temperature->label = gauge.AddComponent<engine::TextLabel>();
        });
        scene.Build([&] {
            engine::SceneObject& root = scene.CreateObject("ResultView");
            engine::SceneObject& body = scene.CreateObject("Body", &root.GetTransform());
            banner = &root.AddComponent<ResultViewLayout>();
            banner->body = body.GetTransform();
            banner->label = scene.CreateObject("Label", &body.GetTransform()).AddComponent<engine::TextLabel>();
            banner->button = scene.CreateObject("ConfirmButton", &body.GetTransform()).AddComponent<engine::Button>();
            game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
            game->player = *actor;
        });
        FixedTick();  // cameras settle, colliders enter the physics world
    }
    ~RunFixture() override {
        if (!usesDialogs) return;
        engine::Assets::SetCatalogue(nullptr);  // it refers to this engine
    }

    // The dialog manager with the result dialog's template, loaded by label as the game does.
    void UseResultDialog() {
        usesDialogs = true;
        ModalManager* manager = nullptr;
        scene.Build([&] {
            engine::SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            engine::SceneObject& modals = scene.CreateObject("ModalManager", &canvas.GetTransform());
            modals.AddComponent<engine::UiRect>().Stretch();
            manager = &modals.AddComponent<ModalManager>();
        });
        engine::TemplateRegistry::Register(engine::ObjectTemplate("HcgResultModal", [](engine::Transform* parent) -> engine::SceneObject& {
            engine::Scene& s = engine::Engine::Current().GetScene();
            engine::SceneObject& root = s.CreateObject("HcgResultModal", parent);
            root.AddComponent<engine::UiRect>().Stretch();
            auto child = [&](const char* name) -> engine::SceneObject& { return s.CreateObject(name, &root.GetTransform()); };
            auto& modal = root.AddComponent<HcgResultModal>();
            modal.resultLabel = child("ResultLabel").AddComponent<engine::TextLabel>();
            modal.newRecordLabel = child("NewRecordLabel").AddComponent<engine::TextLabel>();
            modal.scoreLabel = child("ScoreLabel").AddComponent<engine::TextLabel>();
            engine::SceneObject& reward = child("RewardArea");
            modal.rewardArea = reward;
            modal.rewardLabel = s.CreateObject("RewardLabel", &reward.GetTransform()).AddComponent<engine::TextLabel>();
            modal.watchAdButton = child("WatchAdButton").AddComponent<IgnoreDoubleTapButton>();
            modal.backToTitleButton = child("BackToTitleButton").AddComponent<IgnoreDoubleTapButton>();
            modal.playAgainButton = child("PlayAgainButton").AddComponent<IgnoreDoubleTapButton>();
            return root;
        }));
        {
            std::ofstream out(catalogueDirectory / engine::Assets::ManifestFile);
            out << "HcgResultModal Template ModalPrefab template:HcgResultModal\n";
        }
        auto catalogue = std::make_unique<engine::AssetCatalogue>(engine);
        ASSERT_TRUE(catalogue->LoadManifest(catalogueDirectory / engine::Assets::ManifestFile));
        engine::Assets::SetCatalogue(std::move(catalogue));
        bool loaded = false;
        engine::StartRoutine(*manager, KivAasReference::LoadAll([&] { loaded = true; }));
        // The catalogue answers from its worker thread: this waits in real time.
        ASSERT_TRUE(testing_support::PumpUntil(engine, [&] { return loaded; }));
        manager->Initialize();
    }
    // The open result dialog, or none.
    HcgResultModal* ResultDialog() const { return scene.FindObjectOfType<HcgResultModal>(); }
    int ResultDialogs() const { return static_cast<int>(scene.FindObjectsOfType<HcgResultModal>().size()); }

    std::string LiveCamera() {
        engine.Step(1 / 60.0f);  // the director's switch takes its second step a frame later
        engine::VirtualCamera* live = CameraManager::Instance()->CurrentVirtualCamera();
        return live ? live->GetSceneObject().Name() : "";
    }
    bool BannerShown() const { return banner->body->GetSceneObject().ActiveSelf(); }
    std::string BannerText() const { return banner->label->Text(); }

    ProgressSandbox progress;
    testing_support::TempDirectory catalogueDirectory;
    GameActor* actor = nullptr;
    TempManager* temperature = nullptr;
    ResultViewLayout* banner = nullptr;
    GameManager* game = nullptr;
    bool usesDialogs = false;
};

}  // namespace Ostrel::HyperCasualGame
