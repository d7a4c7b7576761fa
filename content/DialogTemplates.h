// DialogTemplates: every dialog the game can open, each registered once — its name (that
// of its template, of the template's scene object and of its catalogue line), its type and
// how it is built — for the catalogue's "ModalPrefab" label.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetCatalogue;
class SceneObject;
class Transform;
}  // namespace engine

namespace Ostrel {
class BaseModal;
}

namespace content {

struct DialogRegistration {
    std::string name;
    std::function<engine::SceneObject&(engine::Transform* parent)> build;
    // Opens it through the dialog manager, by its own type and `prefabName`.
    std::function<Ostrel::BaseModal*(std::string_view prefabName)> open;
};

// Every dialog, in the catalogue's order.
const std::vector<DialogRegistration>& DialogRegistrations();

// Registers each with the template registry under its name.
void RegisterDialogTemplates();

// One line naming each registered dialog that a loaded `catalogue` has no "ModalPrefab"
// template line for; empty when it has them all, or when it is not loaded (which its
// loading has said).
std::string MissingDialogLines(const engine::AssetCatalogue& catalogue);

}  // namespace content
