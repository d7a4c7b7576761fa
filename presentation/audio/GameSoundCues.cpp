/*
 * Plays music and effects from two sources: OnFrame polls the current view and the pointer, while
 * the handlers set up in OnCreated react to run events. The handlers also keep the last phase,
 * score and movement, since a cue depends on what changed and not on the new value alone.
 */
#include "presentation/audio/GameSoundCues.h"

#include "engine/core/Engine.h"
#include "engine/core/EventHub.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/UiSystem.h"
#include "game/RunEvents.h"
#include "game/temperature/TempManager.h"
#include "presentation/screens/MainView.h"
#include "shell/AudioManager.h"
#include "shell/KivAasReference.h"
#include "ui/views/ViewManager.h"

namespace Ostrel::HyperCasualGame {

// A cue that comes before the clips are ready is dropped, not queued, and a clip that is not found
// is logged instead of throwing into the event or frame that asked.
void GameSoundCues::Play(const std::string& clip) {
    if (!KivAasReference::IsReady()) return;
    try {
        AudioManager::PlayOneShot(clip);
    } catch (const AudioClipNotFoundError& error) {
        engine::Log::Error(error.what());
    }
}

void GameSoundCues::PlayMusic(const std::string& clip) {
    // Compares addresses, not text, so callers must pass a lasting string such as the two music
    // members; a temporary would leave musicPlaying dangling.
    if (musicPlaying == &clip) return;
    // Set before the attempt, so a clip that is not found logs one error and not one every frame.
    musicPlaying = &clip;
    try {
        AudioManager::PlayBGM(clip);
    } catch (const AudioClipNotFoundError& error) {
        engine::Log::Error(error.what());
    }
}

void GameSoundCues::OnFrame(float) {
    if (!KivAasReference::IsReady()) return;
    if (BaseView* view = ViewManager::CurrentView()) {
        if (view != shownView.Get()) {
            shownView = view;
            playScreenShown = dynamic_cast<const MainView*>(view) != nullptr;
        }
        PlayMusic(playScreenShown ? playMusic : titleMusic);
    }

    engine::Engine& engine = engine::Engine::Current();
    const auto& input = engine.Service<engine::InputSystem>();
    // A press that lands on a button clicks.
    const bool held = input.PrimaryButtonHeld();
    if (held && !pointerHeld) {
        const engine::Vec2 at = input.PointerPosition();
        if (const engine::Graphic* hit = engine.Service<engine::UiSystem>().Raycast(at))
            if (hit->GetSceneObject().GetComponentInParent<engine::Button>()) Play(tapSound);
    }
    pointerHeld = held;
}

template <class Event, class Handler>
void GameSoundCues::On(Handler handler) {
    subscriptions.push_back(
        engine::EventHub::Current().Subscribe<Event>("GameSoundCues", *this, std::move(handler)));
}

void GameSoundCues::OnCreated() {
    On<ActorStateChanged>(
        [this](const ActorStateChanged& change) { moving = change.state != GameActor::ActorState::Idle; });
    On<PhaseChanged>([this](const PhaseChanged& change) {
        const int now = static_cast<int>(change.temperature.CurrentPhase());
        // Going from phase 1 to 2 while moving plays phaseSounds[2]; the first phase heard, with
        // phase still -1, is silent. The phase is stored even at rest, so that change is not
        // sounded later.
        if (phase >= 0 && now != phase && moving) Play(phaseSounds[now]);
        phase = now;
    });
    On<ScoreChanged>([this](const ScoreChanged& change) {
        // A score going from 5 to 8 sounds, from 8 to 5 does not; a restart only sets the new
        // base.
        if (!change.restarted && change.score > score) Play(pickupSound);
        score = change.score;
    });
    On<RunReset>([this](const RunReset&) { clearHeard = false; });
    // Every report after the goal clears again; the banner comes once.
    On<RunCleared>([this](const RunCleared&) {
        if (!clearHeard) Play(clearSound);
        clearHeard = true;
    });
    // In the failure's own step, with its effect; the dialog a second later is silent.
    On<RunFailed>([this](const RunFailed&) { Play(failSound); });
}

}  // namespace Ostrel::HyperCasualGame
