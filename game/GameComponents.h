#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers every game component type under the name scene files use for it.
void RegisterGameComponents(engine::ComponentRegistry& registry);
