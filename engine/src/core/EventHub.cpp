#include "engine/core/EventHub.h"

#include <atomic>

#include "engine/core/Engine.h"

namespace engine {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Cancel();
        channel_ = std::move(other.channel_);
        id_ = other.id_;
        other.channel_.reset();
    }
    return *this;
}

void Subscription::Cancel() {
    if (std::shared_ptr<detail::EventChannelBase> channel = channel_.lock()) channel->Remove(id_);
    channel_.reset();
}

EventHub& EventHub::Current() { return Engine::Current().Service<EventHub>(); }

std::size_t EventHub::NextTypeSlot() {
    // Slots are handed out once per event type and process; every hub indexes by them.
    static std::atomic<std::size_t> next{0};
    return next++;
}

}  // namespace engine
