// CurrentActivity: the running activity, as the engine's activity holder class exposes it.
#pragma once

#include <variant>

#include "engine/platform/JavaBridge.h"

namespace engine {

// None when the bridge finds no holder class or no activity in it.
inline JavaObject CurrentActivity(JavaBridge& bridge) {
    const JavaObject holder = bridge.FindClass(JavaBridge::ActivityHolderClass);
    if (!holder) return {};
    const JavaValue activity = bridge.GetStaticField(holder, "currentActivity", "Landroid/app/Activity;");
    const auto* object = std::get_if<JavaObject>(&activity);
    return object ? *object : JavaObject();
}

}  // namespace engine
