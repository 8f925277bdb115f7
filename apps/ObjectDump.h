#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

// An object's state as the scenario runner prints it: active flags, transform (local and world),
// its image (colour, enabled) and 2D collider (enabled, trigger) at a glance, and every
// component's declared fields under its type name (a second component of the same type as
// "Type#2"). Sounds and particle effects add whether they are playing.
class ObjectDump {
public:
    static nlohmann::json Of(const engine::GameObject& object, const engine::ComponentRegistry& registry);
};
