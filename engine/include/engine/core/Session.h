// Session: the run state that the system's static entry points keep, owned by the engine.
//
// Registrations of scene singletons, the web client's queue, the lists loaded by label,
// the player record, device information, the open store: each is one slot here, made on
// first use and ended with its engine, so an engine made later in the same process starts
// clean. Reading a slot while no engine runs is a fault of the caller: it logs one line
// ("session: ...") and aborts rather than hand out state that belongs to no run.
//
// A slot is found by a per-type index fixed once per process, so a read costs a bounds
// check and an array load: no search by type, no allocation after the first use.
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/TypeSlot.h"

namespace engine {

class Session {
public:
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The running engine's session.
    static Session& Current() {
        if (!current_) NoEngine();
        return *current_;
    }

    // The slot of type T (default-constructed on first use).
    template <class T>
    T& Get();

    // Ends every slot, the newest first, so state made later may still use the older
    // state it was made from.
    void End();

private:
    friend class Engine;
    // Made and ended by its engine only, so the current session is the current engine's.
    Session() { current_ = this; }
    ~Session() {
        End();
        current_ = nullptr;
    }

    [[noreturn]] static void NoEngine();

    static inline Session* current_ = nullptr;

    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T>
    struct Held final : Slot {
        T value{};
    };

    template <class T>
    static std::size_t IndexOf() {
        return TypeSlot<Session>::Of<T>();
    }

    std::vector<Slot*> byIndex_;                 // by IndexOf<T>(); none where unused
    std::vector<std::unique_ptr<Slot>> owned_;  // in order of first use
};

template <class T>
T& Session::Get() {
    const std::size_t index = IndexOf<T>();
    if (index < byIndex_.size() && byIndex_[index]) return static_cast<Held<T>*>(byIndex_[index])->value;
    if (index >= byIndex_.size()) byIndex_.resize(index + 1, nullptr);
    auto held = std::make_unique<Held<T>>();
    T& value = held->value;
    byIndex_[index] = held.get();
    owned_.push_back(std::move(held));
    return value;
}

// A static data member whose value lives in the current session: `SessionField<&State::member>`
// reads and writes `member` of the session's State slot, so a class keeps its static names
// while the state ends with the engine.
template <auto Member>
class SessionField;

template <class State, class T, T State::*Member>
class SessionField<Member> {
public:
    T& Get() const { return Session::Current().Get<State>().*Member; }
    operator T&() const { return Get(); }
    T* operator->() const { return &Get(); }
    template <class U>
    const SessionField& operator=(U&& value) const {
        Get() = std::forward<U>(value);
        return *this;
    }
    template <class Key>
    decltype(auto) operator[](Key&& key) const {
        return Get()[std::forward<Key>(key)];
    }
};

}  // namespace engine
