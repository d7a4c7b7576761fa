// MeshRenderer: keeps itself in the RenderWorld's list while active and enabled.
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void MeshRenderer::JoinSystems() { Engine::Current().Service<RenderWorld>().Add(*this); }

void MeshRenderer::LeaveSystems() { Engine::Current().Service<RenderWorld>().Remove(*this); }

}  // namespace engine
