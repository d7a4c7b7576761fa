// ResultViewLayout: the banner shown when a level is cleared.
//
// A body with the text and a confirm button, concentrated lines that keep spinning, and
// a win effect made under the main camera at every Show.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "shell/SingletonBehaviour.h"

namespace engine {
class Button;
class TextLabel;
class Transform;
}  // namespace engine

namespace Ostrel::HyperCasualGame {

class ResultViewLayout : public SingletonBehaviour<ResultViewLayout> {
public:
    // Set on the scene object.
    engine::Ref<engine::Transform> concentratedLine;
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::Button> button;
    engine::Template<engine::SceneObject> winEffectPrefab;

    void Show(std::string_view text, std::function<void()> onConfirmed);
    void Hide();

    void OnCreated() override;
    void OnFrame(float deltaTime) override;

private:
    std::function<void()> onConfirmed;
};

}  // namespace Ostrel::HyperCasualGame
