/*
 * Resolves a path under each root bearing its first name, in order, moving on to the next such
 * root when the rest is not found under one.
 */
#include "apps/ObjectPath.h"

engine::GameObject* ObjectPath::Find(const engine::World& world, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (engine::GameObject* root : world.RootObjects()) {
        if (root->name() != rootName) continue;
        engine::GameObject* found = slash == std::string_view::npos ? root : root->FindChild(path.substr(slash + 1));
        if (found) return found;
    }
    return nullptr;
}
