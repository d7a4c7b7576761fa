// Light: keeps itself in the RenderWorld's list while active and enabled.
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Light::OnEnabled() { Engine::Current().Service<RenderWorld>().Add(*this); }

void Light::OnDisabled() { Engine::Current().Service<RenderWorld>().Remove(*this); }

}  // namespace engine
