// TemplateRegistry: the templates that content builds in code, by name, so the asset
// catalogue and the settings assets can refer to them. The registrations are run state:
// they end with the engine, as the prototypes they point at do.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace engine {

using ObjectTemplate = Template<SceneObject>;

class TemplateRegistry {
public:
    // Registers `objectTemplate` under its name; a later registration of the name wins.
    static void Register(ObjectTemplate objectTemplate);
    // The template of that name; an empty template when there is none.
    static ObjectTemplate Find(std::string_view name);
    static void Unregister(std::string_view name);
};

}  // namespace engine
