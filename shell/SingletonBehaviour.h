// SingletonBehaviour: base of the scene managers, one registered component per type.
//
// The registration is a weak handle, so a destroyed manager is never handed out; the
// next Instance read or creation step registers another one. It is run state, kept in
// the engine's session, so it ends with the engine. Main thread only.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Session.h"
#include "engine/core/TypeName.h"

namespace Ostrel {

// T is the derived class itself: `class AudioManager : public SingletonBehaviour<AudioManager>`.
template <class T>
class SingletonBehaviour : public engine::Component {
public:
    // The registered T; otherwise the first active T in the scene, which is then
    // registered. None (with an information line in the log) when there is no such T.
    static T* Instance();
    // The registered T, or none: no search and no log line (for observers such as the
    // automation trace, which must not change what the log says).
    static T* InstanceIfAny() { return Registered().Get(); }

    // The same two, read through a handle the caller keeps for a per-frame watch: a
    // registered T stays registered until it is destroyed, so while the handle holds one
    // it holds that one, and the registry is asked only when it is empty.
    static T* Instance(engine::Ref<T>& kept) { return Through(kept, &Instance); }
    static T* InstanceIfAny(engine::Ref<T>& kept) { return Through(kept, &InstanceIfAny); }

protected:
    SingletonBehaviour() = default;

    // Derived classes that extend the creation step call this first.
    void OnCreated() override { CheckInstance(); }

    // Registers this component, or destroys it (the component only, not its object)
    // when another one is registered already.
    void CheckInstance();

private:
    struct Registration {
        engine::Ref<T> instance;
    };
    static engine::Ref<T>& Registered() { return engine::Session::Current().Get<Registration>().instance; }
    static T* Through(engine::Ref<T>& kept, T* (*read)()) {
        if (!kept) kept = read();
        return kept.Get();
    }
};

template <class T>
T* SingletonBehaviour<T>::Instance() {
    engine::Ref<T>& instance = Registered();
    if (!instance) instance = engine::Engine::Current().GetScene().template FindObjectOfType<T>();
    if (!instance) engine::Log::Info(engine::TypeName<T>() + " をアタッチしているSceneObjectはありません");
    return instance.Get();
}

template <class T>
void SingletonBehaviour<T>::CheckInstance() {
    engine::Ref<T>& instance = Registered();
    T* self = static_cast<T*>(this);
    if (!instance) {
        instance = self;
        return;
    }
    if (Instance() != self) GetScene().Destroy(*this);
}

}  // namespace Ostrel
