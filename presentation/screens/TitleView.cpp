#include "presentation/screens/TitleView.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "game/GameManager.h"
#include "game/HcgPlayerData.h"
#include "presentation/screens/MainView.h"
#include "presentation/screens/TitleViewCommonLayout.h"
#include "ui/views/ViewManager.h"

namespace Ostrel::HyperCasualGame {

void TitleView::OnCreated() {
    // Made afresh at every change to the title, so the line shows the level stored now.
    titleViewCommonLayout->Setup([] { ViewManager::Change<MainView>(); },
                                 fmt::format("Level {}", HcgPlayerData::Instance().level));
}

void TitleView::OnStartOpen() { GameManager::Instance()->GameReset(); }

void TitleView::OnUpdate() {
    if (!engine::Engine::Current().Service<engine::InputSystem>().KeyPressedThisFrame("A")) return;
    engine::SceneObject& layout = titleViewCommonLayout->GetSceneObject();
    layout.SetActive(!layout.ActiveInHierarchy());
}

}  // namespace Ostrel::HyperCasualGame
