#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"

namespace engine {

class ComponentRegistry;

// Builds a whole scene from its JSON file (see docs/scene-format.md) without running any lifecycle
// hook; the engine activates it once it is whole. A bad file throws SceneError and builds nothing.
class SceneLoader {
public:
    explicit SceneLoader(const ComponentRegistry& registry) : registry_(registry) {}

    std::unique_ptr<Scene> Load(const std::filesystem::path& file);
    std::unique_ptr<Scene> Parse(const nlohmann::json& document, const std::string& fileName);

private:
    const ComponentRegistry& registry_;
};

}  // namespace engine
