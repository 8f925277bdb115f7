#pragma once

namespace engine {

class ComponentRegistry;

// Registers the engine's own component types (camera, images, bodies, colliders, sounds...).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
