// FaultBoundary: the one place where an exception from game code is caught.
//
// Every call the engine makes into code it does not own (lifecycle and frame hooks, fixed
// ticks, UI handlers and listeners, tween callbacks, contacts, main-thread tasks, timers,
// transfer completions, routines) runs through InvokeCallback. A throw is logged as one
// line, "callback failed: <callback> of <object> (<type>) threw <exception>: <message>",
// counted against the current engine's run (Engine::FaultCount: the run has failed), and
// goes no further: the caller carries on as if the callback had returned.
#pragma once

#include <string>
#include <utility>

namespace engine {

class Component;
class SceneObject;

// Names a callback for its failure line; read only when it threw.
struct CallbackSite {
    const char* callback;                  // "OnFrame", "tween callback", ...
    const Component* component = nullptr;  // the component whose callback it is, if any
    const SceneObject* object = nullptr;   // otherwise the object it belongs to, if any
};

// Logs and counts the exception being handled as the failure of `site`. Only from
// inside a catch block (or a coroutine's unhandled_exception).
void ReportCallbackFailure(const CallbackSite& site) noexcept;

// "std::runtime_error: what it said" for the exception being handled, or only its type
// for a throw of something else. Only from inside a catch block.
std::string DescribeCurrentException();

// False when `call` threw. Costs nothing extra while nothing throws.
template <class Call>
bool InvokeCallback(const CallbackSite& site, Call&& call) noexcept {
    try {
        std::forward<Call>(call)();
        return true;
    } catch (...) {
        ReportCallbackFailure(site);
        return false;
    }
}

}  // namespace engine
