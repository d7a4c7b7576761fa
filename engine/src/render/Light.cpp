// Light: keeps itself in the RenderWorld's list while active and enabled.
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Light::JoinSystems() { Engine::Current().Service<RenderWorld>().Add(*this); }

void Light::LeaveSystems() { Engine::Current().Service<RenderWorld>().Remove(*this); }

}  // namespace engine
