// GroupFade: a tween of a UI group's opacity, shared by the view transitions and the
// dialogs. The tween dies with the group.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/uikit/UiGroup.h"

namespace Ostrel {

engine::Tween GroupFade(engine::UiGroup& group, float alpha, float duration);

}  // namespace Ostrel
