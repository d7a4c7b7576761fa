// EventHub: typed events from whoever publishes them to whoever subscribed, with neither
// side knowing the other.
//
// An event is any copyable struct; its type is its channel. A subscriber gives its name,
// which the failure line of a handler that throws carries. Subscribing returns a
// Subscription that ends the subscription when it is destroyed, so a subscriber keeps
// it as a member and is unsubscribed with its own destruction. A subscription given an
// owner (a component, a scene object) also hears nothing from the moment the owner's
// destruction is requested, as a Ref would see it.
//
// Deliveries run in the order of subscription, on the main thread, at the moment of
// Publish. A handler may publish, subscribe or unsubscribe: a subscription made during a
// delivery hears the next event, one ended during it hears nothing more. Channels are
// found by a small index per event type, never by name, and publishing allocates
// nothing. One hub per engine: it ends with the engine, and a Subscription that outlives
// it ends quietly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/FaultBoundary.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeSlot.h"

namespace engine {

namespace detail {

class EventChannelBase {
public:
    virtual ~EventChannelBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};

// "<event type> handler of <subscriber>"; throws std::invalid_argument for an empty name.
std::string HandlerSite(std::string_view subscriber, const std::type_info& event);

}  // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    // Ends the subscription now; nothing happens when it has ended already.
    void Cancel();
    bool Active() const { return !channel_.expired(); }

private:
    friend class EventHub;
    Subscription(std::weak_ptr<detail::EventChannelBase> channel, std::uint64_t id)
        : channel_(std::move(channel)), id_(id) {}

    std::weak_ptr<detail::EventChannelBase> channel_;
    std::uint64_t id_ = 0;
};

class EventHub final : public EngineService {
public:
    explicit EventHub(Engine& engine) : EngineService(engine) {}

    // The hub of the current engine.
    static EventHub& Current();

    template <class Event>
    [[nodiscard]] Subscription Subscribe(std::string_view subscriber,
                                         std::function<void(const Event&)> handler) {
        return Add<Event>(subscriber, nullptr, std::move(handler));
    }
    // Hears nothing once `owner` is being destroyed.
    template <class Event>
    [[nodiscard]] Subscription Subscribe(std::string_view subscriber, const Tracked& owner,
                                         std::function<void(const Event&)> handler) {
        return Add<Event>(subscriber, owner.LifeToken(), std::move(handler));
    }

    template <class Event>
    void Publish(const Event& event) {
        const std::size_t slot = TypeSlot<EventHub>::Of<Event>();
        if (slot < channels_.size() && channels_[slot])
            static_cast<Channel<Event>&>(*channels_[slot]).Publish(event);
    }

private:
    template <class Event>
    class Channel final : public detail::EventChannelBase {
    public:
        void Add(std::uint64_t id, std::string site, std::shared_ptr<Life> owner,
                 std::function<void(const Event&)> handler) {
            // Growing the list under a delivery would move the handler being called.
            (delivering_ > 0 ? joining_ : slots_)
                .push_back({id, std::move(site), std::move(owner), std::move(handler), false});
        }
        void Remove(std::uint64_t id) override {
            for (std::vector<Slot>* list : {&slots_, &joining_})
                for (Slot& slot : *list)
                    if (slot.id == id) slot.ended = true;
            if (delivering_ == 0) Compact();
        }
        void Publish(const Event& event) {
            // A handler that throws still leaves the channel open to the next publish.
            struct Delivering {
                Channel& channel;
                explicit Delivering(Channel& c) : channel(c) { ++channel.delivering_; }
                ~Delivering() {
                    if (--channel.delivering_ == 0) channel.Compact();
                }
            } delivering(*this);
            const std::size_t count = slots_.size();
            for (std::size_t i = 0; i < count; ++i) {
                const Slot& slot = slots_[i];
                if (!slot.ended && (!slot.owner || slot.owner->alive)) Deliver(slot, event);
            }
        }

    private:
        struct Slot {
            std::uint64_t id;
            std::string site;             // HandlerSite, made once at subscription
            std::shared_ptr<Life> owner;  // none: heard until the subscription ends
            std::function<void(const Event&)> handler;
            bool ended;  // marked, not erased, while a delivery may be running it
        };

        // Every delivery of every event passes here: a throwing handler fails the run, not
        // the publisher or the handlers after it.
        static void Deliver(const Slot& slot, const Event& event) {
            InvokeCallback({slot.site.c_str()}, [&] { slot.handler(event); });
        }

        void Compact() {
            std::erase_if(slots_, [](const Slot& slot) { return slot.ended; });
            for (Slot& slot : joining_)
                if (!slot.ended) slots_.push_back(std::move(slot));
            joining_.clear();
        }

        std::vector<Slot> slots_;
        std::vector<Slot> joining_;  // subscribed during a delivery
        int delivering_ = 0;
    };

    template <class Event>
    Subscription Add(std::string_view subscriber, std::shared_ptr<Life> owner,
                     std::function<void(const Event&)> handler) {
        std::string site = detail::HandlerSite(subscriber, typeid(Event));
        const std::size_t slot = TypeSlot<EventHub>::Of<Event>();
        if (slot >= channels_.size()) channels_.resize(slot + 1);
        if (!channels_[slot]) channels_[slot] = std::make_shared<Channel<Event>>();
        const std::uint64_t id = ++lastId_;
        static_cast<Channel<Event>&>(*channels_[slot])
            .Add(id, std::move(site), std::move(owner), std::move(handler));
        return Subscription(channels_[slot], id);
    }

    std::vector<std::shared_ptr<detail::EventChannelBase>> channels_;  // by TypeSlot
    std::uint64_t lastId_ = 0;
};

}  // namespace engine
