#include "game/zones/FinishArea.h"

#include "game/GameManager.h"
#include "presentation/camera/CameraManager.h"
#include "shell/CoroutineCommon.h"

namespace Ostrel::HyperCasualGame {

void FinishArea::OnActorEntered(GameActor&) {
    isTouched = true;
    if (CameraManager* cameras = CameraManager::Instance()) cameras->Switch(virtualCamera.Get());
    CoroutineCommon::CallWaitForSeconds(ClearDelaySeconds, [] {
        if (GameManager* game = GameManager::Instance()) game->Clear();
    });
}

}  // namespace Ostrel::HyperCasualGame
