// GameManager: the run controller. Resets the run when the title screen opens, starts it
// when the play screen opens, and turns the zones' reports into an outcome.
//
// Every pickup is a coin worth one point, so a run's score is also its coins. A clear
// raises the stored level, registers the score, credits the coins and calls for the clear
// banner; a failure registers the score and one second later calls for the result
// dialog, which credits the coins as its reward. The failure handle is the only guard:
// one failure presentation per run, until the next reset drops the handle.
//
// What the run shows is not its business: it publishes RunEvents on the engine's event
// hub at the steps where the cameras, the displays, the banner and the dialog come in,
// and presentation subscribes.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/actor/GameActor.h"
#include "game/course/GroundManager.h"
#include "game/temperature/TempManager.h"
#include "shell/KivCoroutine.h"
#include "shell/SingletonBehaviour.h"

namespace engine {
class EventHub;
}

namespace Ostrel::HyperCasualGame {

class GameManager : public SingletonBehaviour<GameManager> {
public:
    static constexpr float StartTemperature = 25.0f;
    static constexpr float FailureDialogDelaySeconds = 1.0f;

    engine::Ref<GroundManager> groundManager;  // the course builder; set on the object
    engine::Ref<GameActor> player;             // the player actor; set on the object

    int Score = 0;        // points of the current run
    bool Goaled = false;  // the goal line was crossed in the current run

    GameActor* Player() const { return player.Get(); }

    void GameReset();
    void GameStart();
    void EarnCoin(int reward);
    void Goal();
    // Every call stops the actor, raises the level, registers the score and calls for
    // the banner; the coins are credited once per run.
    void Clear();
    // The obstacle reports: stop the actor, then clear past the goal line, else fail.
    void FenceWall() { ObstacleHit(); }
    void FenceFloor() { ObstacleHit(); }
    void FanWall() { ObstacleHit(); }
    void Failed();

protected:
    // Needs the player actor's creation step to have run (it gathers the behaviours).
    void OnCreated() override;

private:
    void ObstacleHit();

    engine::EventHub* events = nullptr;
    engine::Ref<TempManager> tempManager;     // the player's, taken at creation
    std::shared_ptr<KivCoroutine> coroutine;  // the pending failure presentation of this run
    bool coinsCredited = false;               // a clear of this run has credited its coins
};

}  // namespace Ostrel::HyperCasualGame
