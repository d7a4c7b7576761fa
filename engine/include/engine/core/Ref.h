// Ref: a weak handle to a scene object, a transform or a component.
//
// Every tracked thing owns a shared "life" token; a Ref keeps the token and the raw
// address. From the moment destruction is requested the token reads dead, so the Ref
// compares equal to none and is never dereferenced, even after the memory is gone.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

struct Life;

// Hears the end of a life it watches, at the moment destruction is requested.
class LifeWatcher {
public:
    virtual void LifeEnded(Life& life) = 0;

protected:
    ~LifeWatcher() = default;
};

struct Life {
    bool alive = true;
    // At most one: the routine scheduler of the engine while routines run on the owner.
    LifeWatcher* watcher = nullptr;
};

// Base of everything a Ref can point at.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    // False from the moment destruction was requested.
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<Life>& LifeToken() const { return life_; }

protected:
    void MarkDead() {
        life_->alive = false;
        if (life_->watcher) life_->watcher->LifeEnded(*life_);
    }

private:
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? LifeOf(*target) : nullptr) {}
    Ref(T& target) : ptr_(&target), life_(LifeOf(target)) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.Get()), life_(ptr_ ? LifeOf(*ptr_) : nullptr) {}

    // The target, or nullptr when it was never set or has been destroyed.
    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* target = Get();
        assert(target && "dereferencing a Ref to none");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    void Reset() { ptr_ = nullptr; life_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    static std::shared_ptr<Life> LifeOf(U& target) { return target.LifeToken(); }

    T* ptr_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace engine
