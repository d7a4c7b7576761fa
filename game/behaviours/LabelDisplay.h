// LabelDisplay: keeps a text label showing LabelText; a defeat clears both.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/uikit/TextLabel.h"
#include "game/actor/GameActorComponent.h"

namespace Ostrel::HyperCasualGame {

class LabelDisplay : public GameActorComponent {
public:
    engine::Ref<engine::TextLabel> label;  // set on the object
    std::string LabelText;                 // what the label must show; starts empty

    void OnFixedUpdate() override;
    void OnDefeated() override;
};

}  // namespace Ostrel::HyperCasualGame
