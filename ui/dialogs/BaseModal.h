// BaseModal: base of every dialog, with the opening and closing animation they share.
//
// A dialog's template is a full-screen rectangle with two direct children: "Background"
// (the dimmer) and "Body" (the panel); a missing one is made empty. Opening fades both
// in while the body grows from closeSize to full size (0.3 s, the first 0.1 s still);
// closing runs it backwards in 0.2 s and destroys the dialog. Both sequences are eased
// as a whole with quadratic-in easing. The dialog manager drives these; derived dialogs
// override the four hooks.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/UiGroup.h"

namespace Ostrel {

class BaseModal : public engine::Component {
public:
    using Callback = std::function<void()>;

    // True once the opening animation has finished; false from the start of closing.
    bool IsActive = false;

    // Prepares the children and starts the opening animation; the dialog manager calls
    // it right after creating the dialog.
    void OnInitialize();
    // Closes this dialog through the dialog manager; both can be bound to buttons.
    void Close();
    void Close(Callback onFinishClose);
    // Plays the closing animation, then destroys the dialog, calls `onFinishClose` and
    // OnFinishClose. A dialog still opening first finishes opening at once.
    void OnPlayCloseAnimation(Callback onFinishClose);

    // A dialog destroyed any other way still finishes its running animation.
    void OnDestroyed() override;

protected:
    virtual void OnStartOpen() {}
    virtual void OnFinishOpen() {}
    virtual void OnStartClose() {}
    // After the dialog was marked for destruction and the close callback ran.
    virtual void OnFinishClose() {}

    // Seconds of each tween of the two animations.
    static constexpr float duration = 0.2f;
    const engine::Vec3 closeSize{0.9f, 0.9f, 0.9f};

    engine::Ref<engine::Transform> body;
    engine::Ref<engine::UiGroup> bodyGroup;
    engine::Ref<engine::UiGroup> backgroundGroup;
    engine::Sequence currentSequence;

private:
    // Seconds the opening waits before anything moves.
    static constexpr float OpenDelay = 0.1f;

    // The direct child of that name, made empty when there is none.
    engine::SceneObject& ChildOrNew(const char* name);
    static engine::UiGroup& GroupOf(engine::SceneObject& object);
    void CompleteCurrentSequence();
};

}  // namespace Ostrel
