#include "presentation/screens/MainView.h"

#include "game/GameManager.h"
#include "game/actor/GameActor.h"
#include "game/input/HorizontalMover.h"
#include "game/input/SwipeController.h"
#include "presentation/GamePause.h"
#include "presentation/display/ScoreViewLayout.h"
#include "presentation/overlay/SteerHint.h"
#include "ui/buttons/IgnoreDoubleTapButton.h"

namespace Ostrel::HyperCasualGame {

void MainView::OnCreated() {
    BaseView::OnCreated();
    pauseButton->onSingleTap = [] { GamePause::Pause(); };
}

void MainView::OnStartOpen() {
    GameManager* game = GameManager::Instance();
    swipeController->Setup(*game->Player()->GetGameActorComponent<HorizontalMover>());
    if (steerHint && steerHint->GetSceneObject().ActiveSelf()) {
        // Captures the reference and tests it at the call, since the hint may be gone by then.
        swipeController->onSteered = [hint = steerHint] {
            if (SteerHint* shown = hint.Get()) shown->Steered();
        };
    }
    game->GameStart();
}

void MainView::OnEnabled() { ShowScore(true); }

void MainView::OnDisabled() { ShowScore(false); }

void MainView::ShowScore(bool shown) {
    if (ScoreViewLayout* score = ScoreViewLayout::InstanceIfAny()) score->SetScoreShown(shown);
}

}  // namespace Ostrel::HyperCasualGame
