#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

// An object named by its path from a root, "Root/Child/Grandchild", as the scenarios and the
// autoplay bot name what they look at. Only the roots of that name are looked through, never every
// object, so a check made every frame stays cheap.
class ObjectPath {
public:
    // The first object at `path` under a root of its first name, active or not, or nullptr.
    static engine::GameObject* Find(const engine::World& world, std::string_view path);
};
