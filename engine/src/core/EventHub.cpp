/*
 * Ties a subscription to its channel through a weak pointer, so cancelling twice or after the
 * channel has gone does nothing; move assignment cancels the subscription it replaces.
 */
#include "engine/core/EventHub.h"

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

}  // namespace engine
