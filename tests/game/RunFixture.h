// RunFixture: a whole run's game side, small: the player actor on a kinematic body and
// the run controller over a sandboxed progress record, with a journal of what the run
// publishes. What the run shows is presentation's, tested there.
#pragma once

#include <gtest/gtest.h>

#include "ActorFixture.h"
#include "ProgressSandbox.h"
#include "RunEventJournal.h"
#include "engine/anim/Animator.h"
#include "engine/core/EventHub.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/uikit/Slider.h"
#include "engine/uikit/TextLabel.h"
#include "game/GameManager.h"
#include "shell/CollisionEventListener.h"

namespace Ostrel::HyperCasualGame {

class RunFixture : public ActorFixture {
protected:
    RunFixture() {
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
            game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
            game->player = *actor;
        });
        FixedTick();  // colliders enter the physics world
    }

    ProgressSandbox progress;
    GameActor* actor = nullptr;
    TempManager* temperature = nullptr;
    GameManager* game = nullptr;
    RunEventJournal journal{engine.Service<engine::EventHub>()};
};

}  // namespace Ostrel::HyperCasualGame
