// SingletonObject: base of plain (non-scene) classes with one lazily created instance.
//
// The instance is run state, kept in the engine's session: it lives until the engine ends.
#pragma once

#include "engine/core/Session.h"

namespace Ostrel {

// T is the derived class itself and has a parameterless constructor (it may be private
// if T befriends SingletonObject<T>). Created on the first read.
template <class T>
class SingletonObject {
public:
    static T& Instance() { return engine::Session::Current().Get<Holder>().instance; }

protected:
    SingletonObject() = default;
    ~SingletonObject() = default;

private:
    struct Holder {
        T instance;
    };
};

}  // namespace Ostrel
