// SingletonObject: base of plain (non-scene) classes with one lazily created instance.
#pragma once

namespace Ostrel {

// T is the derived class itself and has a parameterless constructor (it may be private
// if T befriends SingletonObject<T>). Created on the first read; lives until the program ends.
template <class T>
class SingletonObject {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    SingletonObject() = default;
    ~SingletonObject() = default;
};

}  // namespace Ostrel
