#include "presentation/audio/GameSoundCues.h"

#include "engine/core/Engine.h"
#include "engine/core/EventHub.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/UiSystem.h"
#include "game/GameManager.h"
#include "game/RunEvents.h"
#include "presentation/overlay/ResultViewLayout.h"
#include "presentation/screens/MainView.h"
#include "shell/AudioManager.h"
#include "shell/KivAasReference.h"
#include "ui/views/ViewManager.h"

namespace Ostrel::HyperCasualGame {

void GameSoundCues::Play(const std::string& clip) {
    try {
        AudioManager::PlayOneShot(clip);
    } catch (const AudioClipNotFoundError& error) {
        engine::Log::Error(error.what());
    }
}

void GameSoundCues::PlayMusic(const std::string& clip) {
    if (musicPlaying == &clip) return;
    musicPlaying = &clip;
    try {
        AudioManager::PlayBGM(clip);
    } catch (const AudioClipNotFoundError& error) {
        engine::Log::Error(error.what());
    }
}

const TempManager* GameSoundCues::TemperatureOf(GameActor& actor) {
    if (&actor != watchedActor.Get()) {
        watchedActor = actor;
        watchedTemperature = actor.GetGameActorComponent<TempManager>();
    }
    return watchedTemperature.Get();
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

    if (GameManager* game = GameManager::InstanceIfAny(watchedGame)) {
        if (GameActor* actor = game->Player()) {
            if (const TempManager* t = TemperatureOf(*actor)) {
                const int now = t->IsIce() ? 0 : t->IsCloud() ? 2 : 1;
                // The reset to water at each title is not news.
                if (phase >= 0 && now != phase && actor->State() != GameActor::ActorState::Idle)
                    Play(phaseSounds[now]);
                phase = now;
            }
        }
        if (game->Score > score) Play(pickupSound);
        score = game->Score;
    }
    const ResultViewLayout* banner = ResultViewLayout::InstanceIfAny(watchedBanner);
    const bool shown = banner && banner->body && banner->body->GetSceneObject().ActiveInHierarchy();
    if (shown && !bannerShown) Play(clearSound);
    bannerShown = shown;
}

void GameSoundCues::OnCreated() {
    // In the failure's own step, with its effect; the dialog a second later is silent.
    onFailed = engine::EventHub::Current().Subscribe<RunFailed>(*this, [this](const RunFailed&) {
        if (KivAasReference::IsReady()) Play(failSound);
    });
}

}  // namespace Ostrel::HyperCasualGame
