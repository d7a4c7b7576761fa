// phase-runner: starts the engine headless and runs a few seconds of frames.
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

int main() {
    engine::Engine engine;
    for (int i = 0; i < 180; ++i) engine.Step(1.0f / 60.0f);
    engine::Log::Info(fmt::format("phase-runner: {} frames, {:.2f} s", engine.Clock().frameCount, engine.Clock().time));
    return 0;
}
