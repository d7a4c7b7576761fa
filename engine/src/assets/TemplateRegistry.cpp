// TemplateRegistry: a map kept in the engine's session, filled by content at start-up.
// Main thread only.
#include "engine/assets/TemplateRegistry.h"

#include <map>

#include "engine/core/Session.h"

namespace engine {
namespace {

struct Registrations {
    std::map<std::string, ObjectTemplate, std::less<>> templates;
};

std::map<std::string, ObjectTemplate, std::less<>>& Registered() {
    return Session::Current().Get<Registrations>().templates;
}

}  // namespace

void TemplateRegistry::Register(ObjectTemplate objectTemplate) {
    std::string name = objectTemplate.Name();
    Registered().insert_or_assign(std::move(name), std::move(objectTemplate));
}

ObjectTemplate TemplateRegistry::Find(std::string_view name) {
    const auto it = Registered().find(name);
    return it == Registered().end() ? ObjectTemplate() : it->second;
}

void TemplateRegistry::Unregister(std::string_view name) {
    const auto it = Registered().find(name);
    if (it != Registered().end()) Registered().erase(it);
}

}  // namespace engine
