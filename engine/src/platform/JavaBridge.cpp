// JavaBridge: the process's one installed bridge.
#include "engine/platform/JavaBridge.h"

#include <utility>

namespace engine {

namespace {
JavaBridge* installed = nullptr;
unsigned installation = 0;
}  // namespace

JavaBridge* JavaBridge::Current() { return installed; }

JavaBridge* JavaBridge::Install(JavaBridge* bridge) {
    ++installation;
    return std::exchange(installed, bridge);
}

unsigned JavaBridge::Installation() { return installation; }

}  // namespace engine
