// ScoreViewLayout: the play screen's score display and its bonus pop-ups.
#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "shell/SingletonBehaviour.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Ostrel::HyperCasualGame {

class ScoreText;
class BonusText;

class ScoreViewLayout : public SingletonBehaviour<ScoreViewLayout> {
public:
    engine::Ref<ScoreText> scoreText;  // set on the scene object
    engine::Ref<BonusText> bonusText;  // set on the scene object

    void InitializeScoreText(std::string_view text);
    void UpdateScoreText(std::string_view text);
    // Over the transform's screen position (through the main camera), plus `offset` pixels.
    void ShowBonusText(std::string_view text, const engine::Transform& transform,
                       engine::Vec2 offset = engine::Vec2(0.0f));
    void ShowBonusText(std::string_view text, engine::Vec2 position);
    // The score belongs to the play screen: shown while it is, hidden on the title.
    void SetScoreShown(bool shown);

    void OnCreated() override;

private:
    engine::Ref<engine::Camera> mainCamera;
};

}  // namespace Ostrel::HyperCasualGame
