// PresentedRunFixture: the game side of a run with what presentation shows of it: the
// cameras with their director, the score and coin displays, the clear banner, the run
// presenter and, on demand, the dialog manager with the result dialog's template.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/TextLabel.h"
#include "engine/uikit/UiRect.h"
#include "game/RunFixture.h"
#include "presentation/RunPresenter.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/dialogs/HcgResultModal.h"
#include "presentation/display/CoinViewLayout.h"
#include "presentation/display/ScoreText.h"
#include "presentation/display/ScoreViewLayout.h"
#include "presentation/overlay/ResultViewLayout.h"
#include "shell/KivAasReference.h"
#include "support/FramePump.h"
#include "support/TempDirectory.h"
#include "ui/buttons/IgnoreDoubleTapButton.h"
#include "ui/dialogs/ModalManager.h"

namespace Ostrel::HyperCasualGame {

// Adds the presentation objects to the run's scene in the constructor, then steps one frame so
// that tests start from a settled camera. Tests act on the inherited run controller and read the
// outcome through the pointers kept here, which the constructor fills. The result dialog is
// optional: UseResultDialog registers a template, writes and loads a manifest naming it and
// initialises the dialog manager. Template and catalogue are registered outside the fixture, so
// the destructor takes them back, but only when that method has run.
class PresentedRunFixture : public RunFixture {
protected:
    PresentedRunFixture() {
        scene.Build([&] {
            engine::SceneObject& eye = scene.CreateObject("Main Camera");
            eye.AddComponent<engine::Camera>();
            eye.AddComponent<engine::CameraBrain>();
            // All four cameras stand at the same place, so a shot can be told only by its object's
            // name. LiveCamera returns that name, and tests also look up "FinishCamera" by it.
            for (const char* name : {"Default", "Player", "Goal", "FinishCamera"}) {
                engine::SceneObject& object = scene.CreateObject(name);
                object.GetTransform().SetPosition({0, 5, -10});
                object.AddComponent<engine::VirtualCamera>();
            }
            // The default name has to match one of the camera objects created in the loop above.
            scene.CreateObject("CameraManager").AddComponent<CameraManager>().defaultCameraName = "Default";

            engine::SceneObject& score = scene.CreateObject("Score");
            scoreLabel = &score.AddComponent<engine::TextLabel>();
            // ScoreText sits on the label's own object, so the scale that tests read through
            // scoreLabel's transform is the one a point's pulse changes.
            scene.CreateObject("ScoreView").AddComponent<ScoreViewLayout>().scoreText = score.AddComponent<ScoreText>();
            engine::SceneObject& coins = scene.CreateObject("Coins");
            coinLabel = &coins.AddComponent<engine::TextLabel>();
            coins.AddComponent<CoinViewLayout>().coinLabel = *coinLabel;

            engine::SceneObject& root = scene.CreateObject("ResultView");
            engine::SceneObject& body = scene.CreateObject("Body", &root.GetTransform());
            // The component is on the root while label and button hang under Body. BannerShown
            // reads Body's flag, so hiding the banner leaves the object with the component as it
            // is.
            banner = &root.AddComponent<ResultViewLayout>();
            banner->body = body.GetTransform();
            banner->label = scene.CreateObject("BannerLabel", &body.GetTransform()).AddComponent<engine::TextLabel>();
            banner->button = scene.CreateObject("ConfirmButton", &body.GetTransform()).AddComponent<engine::Button>();

            presenter = &scene.CreateObject("RunPresenter").AddComponent<RunPresenter>();
        });
        engine.Step(1 / 60.0f);  // the director's first switch settles
    }
    ~PresentedRunFixture() override {
        // The observer belongs to the TextLabel class, not to one label, so it would outlast this
        // test and keep a callback that captured the fixture.
        engine::TextLabel::SetObserver({});
        if (!usesDialogs) return;
        engine::TemplateRegistry::Unregister("HcgResultModal");
        engine::Assets::SetCatalogue(nullptr);  // it refers to this engine
    }

    // The dialog manager with the result dialog's template, loaded by label as the game does.
    void UseResultDialog() {
        // Set before anything is registered, so the destructor also cleans up when an assertion
        // below ends this method halfway.
        usesDialogs = true;
        ModalManager* manager = nullptr;
        scene.Build([&] {
            engine::SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            engine::SceneObject& modals = scene.CreateObject("ModalManager", &canvas.GetTransform());
            modals.AddComponent<engine::UiRect>().Stretch();
            manager = &modals.AddComponent<ModalManager>();
        });
        // The builder captures nothing and asks for the current engine's scene when it runs,
        // because it is called after this method has returned.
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
            // Created under RewardArea instead of through `child`, which parents to the root, so
            // the label belongs to the area that the dialog shows or hides.
            modal.rewardLabel = s.CreateObject("RewardLabel", &reward.GetTransform()).AddComponent<engine::TextLabel>();
            modal.watchAdButton = child("WatchAdButton").AddComponent<IgnoreDoubleTapButton>();
            modal.backToTitleButton = child("BackToTitleButton").AddComponent<IgnoreDoubleTapButton>();
            modal.playAgainButton = child("PlayAgainButton").AddComponent<IgnoreDoubleTapButton>();
            return root;
        }));
        {
            // The block closes the stream, which flushes the line to disk before LoadManifest
            // opens the same file.
            std::ofstream out(catalogueDirectory / engine::Assets::ManifestFile);
            // The name after "template:" must be the one the template was registered under above.
            out << "HcgResultModal Template ModalPrefab template:HcgResultModal\n";
        }
        auto catalogue = std::make_unique<engine::AssetCatalogue>(engine);
        // ASSERT_TRUE returns from the function it stands in, so this method has to return void.
        ASSERT_TRUE(catalogue->LoadManifest(catalogueDirectory / engine::Assets::ManifestFile));
        // The catalogue must be in place before LoadAll starts below. Ownership moves to Assets,
        // so the local pointer is empty from here on.
        engine::Assets::SetCatalogue(std::move(catalogue));
        bool loaded = false;
        engine::StartRoutine(*manager, KivAasReference::LoadAll([&] { loaded = true; }));
        // The catalogue answers from its worker thread: this waits in real time.
        ASSERT_TRUE(testing_support::PumpUntil(engine, [&] { return loaded; }));
        // Comes after the wait, so the dialog's template is loaded by the time the manager
        // initialises.
        manager->Initialize();
    }
    // The open result dialog, or none.
    HcgResultModal* ResultDialog() const { return scene.FindObjectOfType<HcgResultModal>(); }
    // A count lets a test tell one dialog from two, which the pointer from ResultDialog cannot.
    int ResultDialogs() const { return static_cast<int>(scene.FindObjectsOfType<HcgResultModal>().size()); }

    // Not a plain read: it moves the whole run on by 1/60 s. Tests that need the shot at the
    // moment of an event ask CameraManager directly and then see the placeholder camera of the
    // switch's first step. With no live camera the name is empty.
    std::string LiveCamera() {
        engine.Step(1 / 60.0f);  // the director's switch takes its second step a frame later
        engine::VirtualCamera* live = CameraManager::Instance()->CurrentVirtualCamera();
        return live ? live->GetSceneObject().Name() : "";
    }
    bool BannerShown() const { return banner->body->GetSceneObject().ActiveSelf(); }
    std::string BannerText() const { return banner->label->Text(); }

    // Members are destroyed after the destructor's body, so the catalogue is dropped before the
    // directory with its manifest goes.
    testing_support::TempDirectory catalogueDirectory;
    // This pointer and the three below do not own anything: the components belong to the scene and
    // must not be used after their objects are destroyed.
    engine::TextLabel* scoreLabel = nullptr;
    engine::TextLabel* coinLabel = nullptr;
    ResultViewLayout* banner = nullptr;
    RunPresenter* presenter = nullptr;
    bool usesDialogs = false;
};

}  // namespace Ostrel::HyperCasualGame
