// ScreenTap: a tap at the screen centre through the input system and the UI event system.
#pragma once

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceInfo.h"

namespace Ostrel::testing {

// Presses in one frame and releases in the next; `step` runs one frame.
template <class Step>
void TapScreenCentre(engine::Engine& engine, Step&& step) {
    auto& input = engine.Service<engine::InputSystem>();
    const engine::DeviceInfo& info = engine::DeviceInfo::Current();
    const float x = info.screenWidth / 2.0f;
    const float y = info.screenHeight / 2.0f;
    input.PointerDown(0, x, y);
    step();
    input.PointerUp(0, x, y);
    step();
}

}  // namespace Ostrel::testing
