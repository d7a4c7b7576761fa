// RunEvents: what a run tells the rest of the game, published on the engine's event hub.
//
// Each is published at the step of the run where what it shows belongs, so a
// subscriber that shows it does so in the run's own order: a reset puts the cameras back
// before the actor and the course, a clear stores the level and credits the coins before
// the banner shows. Nothing in the run waits for a subscriber.
#pragma once

#include "game/actor/GameActor.h"

namespace engine {
class VirtualCamera;
}

namespace Ostrel::HyperCasualGame {

class TempManager;

// A reset begins; the actor and the course go back after it.
struct RunReset {};
// A run begins; the actor starts running after it.
struct RunStarted {};
// The run's score changed; `restarted`: it is the start score of a reset.
struct ScoreChanged {
    int score = 0;
    bool restarted = false;
};
// The character's state changed; published by the character itself, before its hooks.
struct ActorStateChanged {
    GameActor::ActorState state = GameActor::ActorState::Idle;
};
// The goal line is crossed: the goal shot. Only the goal line says so.
struct GoalReached {};
// The run controller put the running actor in its goal state: the goal shot too.
struct ActorGoaled {};
// The finish is reached: its own shot; the clear follows two seconds later.
struct FinishReached {
    engine::VirtualCamera* camera = nullptr;
};
// A clear credited the run's coins to the progress record, which holds them already.
struct CoinsCredited {
    int amount = 0;
};
// The run is cleared: the level is raised and the score registered; the banner is due.
struct RunCleared {
    int score = 0;
};
// The run failed: the actor stands, the score is registered, the dialog follows a second later.
struct RunFailed {
    int score = 0;
    bool isNewRecord = false;
};
// A second after a failure: the result dialog is due, with the score as it holds now.
struct FailureDialogDue {
    int score = 0;
    bool isNewRecord = false;
};
// A temperature was set (every time, also to the same phase).
struct PhaseChanged {
    const TempManager& temperature;
};

}  // namespace Ostrel::HyperCasualGame
