/*
 * Turns an exception that escaped a callback into one log line naming the callback, its owner and
 * the error, then counts the fault on the running engine. Reporting is noexcept, so it can't throw
 * a second error at its caller.
 */
#include "engine/core/FaultBoundary.h"

#include <fmt/format.h>
#ifndef __EMSCRIPTEN__
#include <cxxabi.h>  // abi::__cxa_current_exception_type: the type of a non-standard throw
#endif

#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {

std::string Whose(const CallbackSite& site) {
    if (site.component) {
        return fmt::format(" of {} ({})", site.component->GetSceneObject().Name(), TypeName(typeid(*site.component)));
    }
    if (site.object) return fmt::format(" of {}", site.object->Name());
    return {};
}

}  // namespace

std::string DescribeCurrentException() {
    try {
        // Rethrows to recover the exception's type, so this must be called while one is being
        // handled; otherwise the program terminates.
        throw;
    } catch (const std::exception& e) {
        return fmt::format("{}: {}", TypeName(typeid(e)), e.what());
    } catch (...) {
#ifdef __EMSCRIPTEN__
        // The browser's C++ runtime does not name the type of what was thrown.
        return "an exception of an unknown type";
#else
        const std::type_info* type = abi::__cxa_current_exception_type();
        return type ? TypeName(*type) : "an unknown exception";
#endif
    }
}

void ReportCallbackFailure(const CallbackSite& site) noexcept {
    try {
        Log::Error(fmt::format("callback failed: {}{} threw {}", site.callback, Whose(site), DescribeCurrentException()));
    } catch (...) {
        // Building the message can itself throw, for example when memory runs out; this fixed text
        // needs no formatting.
        Log::Error("callback failed, and so did describing it");
    }
    if (Engine::HasCurrent()) Engine::Current().CountFault();
}

}  // namespace engine
