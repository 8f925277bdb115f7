#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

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
    // What `valuePath` ("activeSelf", "GameManager.CurruntTool", "Image#2.color.a") reads in the
    // dump, with the dump's other entries and fields left out: an expect reads one value without
    // writing out every field of every component.
    static nlohmann::json Entry(const engine::GameObject& object, const engine::ComponentRegistry& registry,
                                std::string_view valuePath);

private:
    // Every entry, or only the one named `key` (of a component entry only its field `field`).
    static nlohmann::json Build(const engine::GameObject& object, const engine::ComponentRegistry& registry,
                                std::optional<std::string_view> key, std::optional<std::string_view> field);
};
