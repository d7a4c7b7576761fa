// Signal: an event with any number of listeners (a button's click, a field's end of edit).
//
// Listeners run in the order they were added. A listener added while the signal is being
// invoked runs from the next invocation; one removed during it is skipped at once. Each
// runs behind the fault boundary: one that throws is reported under the signal's owner
// and name, and the others still run.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/FaultBoundary.h"

namespace engine {

class Component;

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::size_t;

    Signal() = default;
    // A component's signal, named after its field ("onClick") for failure lines.
    Signal(const Component* owner, const char* name) : owner_(owner), name_(name) {}

    // Returns an id for RemoveListener. An empty listener is ignored (id 0).
    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        listeners_.push_back({++lastId_, std::make_shared<Listener>(std::move(listener))});
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        for (auto& entry : listeners_) {
            if (entry.id == id) entry.listener.reset();
        }
        if (depth_ == 0) Compact();
    }
    void RemoveAllListeners() {
        for (auto& entry : listeners_) entry.listener.reset();
        if (depth_ == 0) Compact();
    }
    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const auto& entry : listeners_) count += entry.listener ? 1 : 0;
        return count;
    }

    // Allocates nothing: listeners are shared, so one that is removed (or moved by an
    // addition) while it runs stays alive until it returns.
    void Invoke(Args... args) {
        const std::size_t count = listeners_.size();
        ++depth_;
        for (std::size_t i = 0; i < count; ++i) {
            if (std::shared_ptr<Listener> running = listeners_[i].listener)
                InvokeCallback({name_, owner_}, [&] { (*running)(args...); });
        }
        if (--depth_ == 0) Compact();
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return !e.listener; });
    }

    const Component* owner_ = nullptr;
    const char* name_ = "UI listener";
    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
