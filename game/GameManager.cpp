#include "game/GameManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "game/HcgPlayerData.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/dialogs/HcgResultModal.h"
#include "presentation/display/CoinViewLayout.h"
#include "presentation/display/ScoreViewLayout.h"
#include "presentation/overlay/ResultViewLayout.h"
#include "presentation/screens/TitleView.h"
#include "shell/CoroutineCommon.h"
#include "ui/dialogs/ModalManager.h"
#include "ui/views/ViewManager.h"

namespace Ostrel::HyperCasualGame {

namespace {
const engine::Color FailedColor{0.0f, 0.0f, 1.0f, 1.0f};
}  // namespace

void GameManager::OnCreated() {
    SingletonBehaviour::OnCreated();
    if (!player) {
        engine::Log::Error(fmt::format("{} on '{}' has no player: the run cannot be played",
                                       engine::TypeName<GameManager>(), GetSceneObject().Name()));
        return;
    }
    tempManager = player->GetGameActorComponent<TempManager>();
}

void GameManager::GameReset() {
    if (CameraManager* cameras = CameraManager::Instance()) cameras->ResetCamera();
    if (player) player->ResetGame();
    if (groundManager) groundManager->ResetGame();
    if (tempManager) tempManager->SetTemperature(StartTemperature);
    Score = 0;
    if (ScoreViewLayout* display = ScoreViewLayout::Instance()) display->InitializeScoreText(fmt::format("{0}", Score));
    // A failure presentation still pending is not cancelled: only the handle goes.
    coroutine.reset();
    Goaled = false;
    coinsCredited = false;
}

void GameManager::GameStart() {
    if (CameraManager* cameras = CameraManager::Instance()) cameras->Switch("Player");
    if (player) player->Run();
}

void GameManager::EarnCoin(int reward) {
    Score += reward;
    if (ScoreViewLayout* display = ScoreViewLayout::Instance()) display->UpdateScoreText(fmt::format("{0}", Score));
}

void GameManager::Goal() {
    if (!player || !player->TryGoal()) return;
    if (CameraManager* cameras = CameraManager::Instance()) cameras->Switch("Goal");
}

void GameManager::ObstacleHit() {
    if (player) player->Stop();
    if (Goaled) Clear();
    else Failed();
}

void GameManager::Clear() {
    if (player) player->Stop();
    HcgPlayerData::LevelClear();
    HcgPlayerData::RegisterScore(Score);
    if (!coinsCredited) {
        coinsCredited = true;
        if (CoinViewLayout* coins = CoinViewLayout::Instance()) coins->EarnCoin(Score);
        else HcgPlayerData::EarnCoin(Score);
    }
    if (ResultViewLayout* banner = ResultViewLayout::Instance())
        banner->Show(fmt::format("Clear!\n{0} pt!!", Score), BackToTitleAction());
}

void GameManager::Failed() {
    if (coroutine) return;
    const bool isNewRecord = HcgPlayerData::RegisterScore(Score);
    coroutine = CoroutineCommon::CallWaitForSeconds(
        FailureDialogDelaySeconds, [self = engine::Ref<GameManager>(this), isNewRecord] {
            if (GameManager* game = self.Get()) game->PresentFailure(isNewRecord);
        });
}

void GameManager::PresentFailure(bool isNewRecord) {
    if (ModalManager::IsModalOpened<HcgResultModal>()) return;
    try {
        if (HcgResultModal* dialog = ModalManager::Open<HcgResultModal>()) {
            resultDialog = dialog;
            // The reward is the run's coins, credited by the dialog; the counter shows them.
            dialog->Setup("Failed", FailedColor, isNewRecord, Score, Score, BackToTitleAction(), {});
            if (CoinViewLayout* coins = CoinViewLayout::Instance()) coins->RefreshLabel();
        }
    } catch (const ModalPickError& error) {
        // Without its dialog the run would leave the player on a stopped screen.
        engine::Log::Error(fmt::format("{}: the result dialog cannot be opened ({}); back to the title",
                                       engine::TypeName<GameManager>(), error.what()));
        BackToTitle();
    }
}

std::function<void()> GameManager::BackToTitleAction() {
    // The banner and the dialog hold the action; it must not reach a destroyed manager.
    return [self = engine::Ref<GameManager>(this)] {
        if (GameManager* game = self.Get()) game->BackToTitle();
    };
}

void GameManager::BackToTitle() {
    ViewManager::Change<TitleView>();
    ModalManager::CloseAll();
}

}  // namespace Ostrel::HyperCasualGame
