// Template: a dormant object hierarchy that can be instantiated under a parent.
//
// A template is a factory that builds the hierarchy under a given parent and returns
// its root component. Its fields can be read before any instantiation through
// Prototype(): a copy built once per engine under a hidden inactive holder, so none of
// its callbacks ever run and scene searches never find it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

namespace detail {
// The inactive holder of the current engine's prototypes (created on first use).
Transform& PrototypeHolder();
}  // namespace detail

template <class Root>
class Template {
public:
    using Factory = std::function<Root&(Transform* parent)>;

    Template() = default;
    Template(std::string name, Factory factory)
        : state_(std::make_shared<State>(State{std::move(name), std::move(factory), {}})) {}

    explicit operator bool() const { return state_ && state_->factory; }
    // The same template: copies of one factory, not two that build alike.
    friend bool operator==(const Template& a, const Template& b) { return a.state_ == b.state_; }
    const std::string& Name() const { return state_->name; }

    // Builds a new copy under `parent` (keeping the template's local placement); its
    // creation steps run before this returns.
    Root& Instantiate(Transform* parent = nullptr) const {
        Root* root = nullptr;
        Engine::Current().GetScene().Build([&] { root = &state_->factory(parent); });
        return *root;
    }

    // The dormant copy whose fields can be read.
    Root& Prototype() const {
        if (!state_->prototype) {
            Transform& holder = detail::PrototypeHolder();
            Engine::Current().GetScene().Build([&] { state_->prototype = &state_->factory(&holder); });
        }
        return *state_->prototype.Get();
    }
    const Root* operator->() const { return &Prototype(); }

private:
    struct State {
        std::string name;
        Factory factory;
        Ref<Root> prototype;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
