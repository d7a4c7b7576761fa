#include "game/zones/GoalArea.h"

#include "game/GameManager.h"
#include "presentation/camera/CameraManager.h"

namespace Ostrel::HyperCasualGame {

void GoalArea::OnActorEntered(GameActor&) {
    isTouched = true;
    if (CameraManager* cameras = CameraManager::Instance()) cameras->Switch("Goal");
    if (GameManager* game = GameManager::Instance()) game->Goaled = true;
}

}  // namespace Ostrel::HyperCasualGame
