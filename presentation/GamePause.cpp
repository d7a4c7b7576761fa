/*
 * Pauses a run behind a dialog by holding the game clock and the background music. Pause opens the
 * dialog and Resume, called back from it, closes it again. Both go through Hold, which alone
 * changes `held`, the clock and the music; a run reset and the destruction of this object release
 * the hold there too.
 */
#include "presentation/GamePause.h"

#include "engine/core/Engine.h"
#include "engine/core/OutsidePause.h"
#include "game/GameManager.h"
#include "game/RunEvents.h"
#include "presentation/RunPresenter.h"
#include "presentation/dialogs/HcgPauseModal.h"
#include "presentation/screens/MainView.h"
#include "shell/AudioManager.h"
#include "ui/dialogs/ModalManager.h"
#include "ui/views/ViewManager.h"

namespace Ostrel::HyperCasualGame {

void GamePause::OnCreated() {
    SingletonBehaviour::OnCreated();
    engine::EventHub& hub = engine::EventHub::Current();
    subscriptions.push_back(hub.Subscribe<engine::OutsidePauseChanged>(
        "GamePause", *this, [](const engine::OutsidePauseChanged& change) {
            // The end of an outside pause is ignored, so the run stays held until the dialog
            // resumes it or the run is reset.
            if (change.paused) Pause();
        }));
    subscriptions.push_back(
        hub.Subscribe<RunReset>("GamePause", *this, [this](const RunReset&) { Hold(false); }));
}

// The clock belongs to the engine, so a hold left on here would outlast this object.
void GamePause::OnDestroyed() { Hold(false); }

bool GamePause::RunInPlay() {
    const GameManager* game = GameManager::InstanceIfAny();
    return game && game->Player() && game->Player()->State() != GameActor::ActorState::Idle &&
           dynamic_cast<MainView*>(ViewManager::CurrentView());
}

bool GamePause::IsPaused() {
    const GamePause* self = InstanceIfAny();
    return self && self->held;
}

void GamePause::Pause() {
    GamePause* self = Instance();
    if (!self || self->held || !RunInPlay()) return;
    HcgPauseModal* opened = ModalManager::Open<HcgPauseModal>();
    // Without a dialog nothing is held, since the player would have no button to resume with.
    if (!opened) return;
    self->dialog = opened;
    const engine::Ref<GamePause> pause(self);
    opened->Setup(
        [pause] {
            if (GamePause* still = pause.Get()) still->Resume();
        },
        &RunPresenter::BackToTitle);
    self->Hold(true);
    engine::EventHub::Current().Publish(RunPaused{});
}

void GamePause::Resume() {
    ModalManager::Close(dialog.Get());
    Hold(false);
    engine::EventHub::Current().Publish(RunResumed{});
}

void GamePause::Hold(bool hold) {
    // Acting on changes alone means a release without a hold leaves the clock and the music as
    // they are.
    if (held == hold) return;
    held = hold;
    engine::Engine::Current().Clock().gameTimeHeld = hold;
    AudioManager* audio = AudioManager::InstanceIfAny();
    if (!audio || !audio->bgmAudioSource) return;
    if (hold)
        audio->bgmAudioSource->Pause();
    else
        audio->bgmAudioSource->UnPause();
}

}  // namespace Ostrel::HyperCasualGame
