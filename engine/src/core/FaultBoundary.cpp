#include "engine/core/FaultBoundary.h"

#include <cxxabi.h>  // abi::__cxa_current_exception_type: the type of a non-standard throw
#include <fmt/format.h>

#include <exception>
#include <string>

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
#if defined(__EMSCRIPTEN__)
    // The browser toolchain's C++ runtime does not export the thrown type.
    const std::type_info* type = nullptr;
#else
    const std::type_info* type = abi::__cxa_current_exception_type();
#endif
    const std::string typeName = type ? TypeName(*type) : "an unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        return fmt::format("{}: {}", type ? typeName : TypeName(typeid(e)), e.what());
    } catch (...) {
        return typeName;
    }
}

void ReportCallbackFailure(const CallbackSite& site) noexcept {
    try {
        Log::Error(fmt::format("callback failed: {}{} threw {}", site.callback, Whose(site), DescribeCurrentException()));
    } catch (...) {
        Log::Error("callback failed, and so did describing it");
    }
    if (Engine::HasCurrent()) Engine::Current().CountFault();
}

}  // namespace engine
