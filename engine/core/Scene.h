#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// A loaded scene: its name, its place in the build list (-1 when loaded by path) and its root
// objects in order.
struct Scene {
    std::string name;
    int buildIndex = -1;
    std::string file;
    GameObject::Siblings roots;
};

}  // namespace engine
