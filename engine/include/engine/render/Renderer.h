// Renderer: what a backend implements to draw the frame.
//
// The RenderWorld calls Render in the render stage of every frame (stage 7 of
// Engine::Step). A headless engine has no renderer, and nothing is drawn.
#pragma once

namespace engine {

class Engine;
class RenderWorld;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the scene as it stands after the late stage.
    virtual void Render(Engine& engine, const RenderWorld& world) = 0;
};

}  // namespace engine
