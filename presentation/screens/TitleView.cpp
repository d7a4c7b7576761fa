/*
 * Fills the title's layout from the progress record at creation and resets the game when the view
 * opens. A tap on play comes back through the layout to the callback given here, which changes to
 * the play screen. The score display is hidden whenever this view is enabled.
 */
#include "presentation/screens/TitleView.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "game/GameManager.h"
#include "presentation/display/ScoreViewLayout.h"
#include "game/HcgPlayerData.h"
#include "presentation/screens/MainView.h"
#include "presentation/screens/TitleViewCommonLayout.h"
#include "ui/views/ViewManager.h"

namespace Ostrel::HyperCasualGame {

void TitleView::OnCreated() {
    // Made afresh at every change to the title, so the lines show what is stored now.
    const HcgPlayerData& progress = HcgPlayerData::Instance();
    titleViewCommonLayout->Setup([] { ViewManager::Change<MainView>(); }, fmt::format("Level {}", progress.level));
    // A high score of 0 counts as none and gives an empty text; 120 gives "Best 120".
    titleViewCommonLayout->SetBestText(progress.highScore > 0 ? fmt::format("Best {}", progress.highScore) : "");
}

void TitleView::OnStartOpen() { GameManager::Instance()->GameReset(); }

void TitleView::OnUpdate() {
    if (!engine::Engine::Current().Service<engine::InputSystem>().KeyPressedThisFrame("A")) return;
    engine::SceneObject& layout = titleViewCommonLayout->GetSceneObject();
    // The new state is the opposite of the current one, so the same key also brings the layout
    // back.
    layout.SetActive(!layout.ActiveInHierarchy());
}

void TitleView::OnEnabled() {
    if (ScoreViewLayout* score = ScoreViewLayout::InstanceIfAny()) score->SetScoreShown(false);
}

}  // namespace Ostrel::HyperCasualGame
