#include "engine/core/Session.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

void Session::NoEngine() {
    // A fresh value here would let state outlive its run unnoticed; no caller can go on.
    Log::Error("session: run state read with no engine running");
    std::abort();
}

void Session::End() {
    while (!owned_.empty()) {
        std::unique_ptr<Slot> last = std::move(owned_.back());
        owned_.pop_back();
        for (Slot*& slot : byIndex_) {
            if (slot == last.get()) slot = nullptr;
        }
        last.reset();
    }
    byIndex_.clear();
}

}  // namespace engine
