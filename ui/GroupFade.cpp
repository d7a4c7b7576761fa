#include "ui/GroupFade.h"

#include "engine/tween/Tweens.h"

namespace Ostrel {

engine::Tween GroupFade(engine::UiGroup& group, float alpha, float duration) {
    // A raw pointer keeps the accessors within std::function's small buffer; the binding
    // ends the tween before the group can be freed.
    engine::UiGroup* target = &group;
    engine::Tween fade = engine::tween::To([target] { return target->alpha; },
                                           [target](float value) { target->alpha = value; }, alpha, duration);
    fade.BindTo(group);
    return fade;
}

}  // namespace Ostrel
