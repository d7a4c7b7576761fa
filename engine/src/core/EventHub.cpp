/*
 * Ties each event subscription to the lifetime of its Subscription object and names handlers by
 * event and subscriber. A Subscription refers to its channel weakly, so it neither keeps the
 * channel alive nor fails when the channel goes first.
 */
#include "engine/core/EventHub.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"

namespace engine {

std::string detail::HandlerSite(std::string_view subscriber, const std::type_info& event) {
    if (subscriber.empty())
        throw std::invalid_argument("an event subscription needs the name of its subscriber");
    return fmt::format("{} handler of {}", TypeName(event), subscriber);
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The handler held so far is removed first; once id_ is overwritten nothing here could
        // remove it.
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
