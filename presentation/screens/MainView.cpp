#include "presentation/screens/MainView.h"

#include "game/GameManager.h"
#include "game/actor/GameActor.h"
#include "game/input/HorizontalMover.h"
#include "game/input/SwipeController.h"

namespace Ostrel::HyperCasualGame {

void MainView::OnStartOpen() {
    GameManager* game = GameManager::Instance();
    swipeController->Setup(*game->Player()->GetGameActorComponent<HorizontalMover>());
    game->GameStart();
}

}  // namespace Ostrel::HyperCasualGame
