// HcgResultModal: the end-of-run dialog: result line, new-record notice, score, reward.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/dialogs/BaseModal.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

namespace Ostrel {

class IgnoreDoubleTapButton;

class HcgResultModal : public BaseModal {
public:
    // Set on the template.
    engine::Ref<engine::TextLabel> resultLabel;
    engine::Ref<engine::TextLabel> newRecordLabel;
    engine::Ref<engine::TextLabel> scoreLabel;
    engine::Ref<engine::SceneObject> rewardArea;
    engine::Ref<engine::TextLabel> rewardLabel;
    engine::Ref<IgnoreDoubleTapButton> watchAdButton;
    engine::Ref<IgnoreDoubleTapButton> backToTitleButton;
    engine::Ref<IgnoreDoubleTapButton> playAgainButton;

    // A negative coin means no reward; 0 or more is credited to the record. Without
    // onPlayAgain the play-again button is hidden.
    void Setup(std::string_view resultText, engine::Color resultColor, bool isNewRecord, int score, int coin,
               Callback onBackToTitle, Callback onPlayAgain);

    void OnCreated() override;

private:
    void WatchAd() {}
};

}  // namespace Ostrel
