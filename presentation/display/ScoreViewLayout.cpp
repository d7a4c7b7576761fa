/*
 * Gives callers one singleton through which texts reach the score label and the bonus label. A
 * bonus over a world object is first projected through the main camera found at creation and then
 * takes the same path as one at a given screen point.
 */
#include "presentation/display/ScoreViewLayout.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "presentation/display/BonusText.h"
#include "presentation/display/ScoreText.h"

namespace Ostrel::HyperCasualGame {

void ScoreViewLayout::OnCreated() {
    SingletonBehaviour::OnCreated();
    mainCamera = engine::Camera::Main();
}

void ScoreViewLayout::InitializeScoreText(std::string_view text) { scoreText->Initialize(text); }

void ScoreViewLayout::UpdateScoreText(std::string_view text) { scoreText->SetText(text); }

void ScoreViewLayout::ShowBonusText(std::string_view text, const engine::Transform& transform, engine::Vec2 offset) {
    // A projected point of (300, 500) with an offset of (0, 40) puts the text at (300, 540); the
    // depth is dropped.
    const engine::Vec3 screen = mainCamera->WorldToScreenPoint(transform.Position());
    ShowBonusText(text, engine::Vec2(screen.x + offset.x, screen.y + offset.y));
}

void ScoreViewLayout::ShowBonusText(std::string_view text, engine::Vec2 position) { bonusText->Show(text, position); }

void ScoreViewLayout::SetScoreShown(bool shown) {
    // Unlike the text calls, this one accepts an empty reference.
    if (ScoreText* text = scoreText.Get()) text->GetSceneObject().SetActive(shown);
}

}  // namespace Ostrel::HyperCasualGame
