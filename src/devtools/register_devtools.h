#pragma once
// Registers the device and debug behaviours with the engine.

namespace gd {
class Engine;
void registerDevtools(Engine& engine);
}  // namespace gd
