// IgnoreDoubleTapButton: the tap filter on the button's own click event.
#include "ui/buttons/IgnoreDoubleTapButton.h"

#include "engine/core/Ref.h"
#include "shell/CoroutineCommon.h"

namespace Ostrel {

void IgnoreDoubleTapButton::OnCreated() {
    engine::Button::OnCreated();
    onClick.AddListener([this] { OnTap(); });
}

void IgnoreDoubleTapButton::OnTap() {
    if (shouldIgnoreEvent) return;
    shouldIgnoreEvent = true;
    // The reset follows the action however it ends: an action that throws must not leave
    // the button ignoring every tap from then on.
    struct ResetAfterAction {
        IgnoreDoubleTapButton* button;
        ~ResetAfterAction() { button->ScheduleReset(); }
    } resetAfterAction{this};
    if (onSingleTap) onSingleTap();
}

void IgnoreDoubleTapButton::ScheduleReset() {
    // The deferred call outlives the button; the handle tells it whether it still exists.
    CoroutineCommon::CallWaitForSeconds(Interval, [self = engine::Ref<IgnoreDoubleTapButton>(this)] {
        if (IgnoreDoubleTapButton* button = self.Get()) button->shouldIgnoreEvent = false;
    });
}

}  // namespace Ostrel
