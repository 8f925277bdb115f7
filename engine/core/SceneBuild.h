#pragma once
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LoadContext.h"
#include "engine/core/Scene.h"

namespace engine {

class ComponentRegistry;

// A scene being built from its document (see docs/scene-format.md), all at once or a few objects
// at a time, without running any lifecycle hook: objects in file order, each before its children,
// then the references once every object exists. A bad document throws SceneError from the step
// that reaches the fault, with the message a build all at once gives. The document must outlive
// the build.
class SceneBuild {
public:
    SceneBuild(const ComponentRegistry& registry, const nlohmann::json& document, std::string fileName);
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

    // Builds up to `objects` more objects, and resolves the references once none is left; true
    // when the scene is whole.
    bool Continue(size_t objects);
    bool whole() const { return whole_; }
    // The scene as far as it is built (the whole scene once `whole()`).
    std::unique_ptr<Scene> TakeScene() { return std::move(scene_); }

private:
    // An object entry still to build, under its parent (nullptr: a root).
    struct Pending {
        const nlohmann::json* entry;
        GameObject* parent;
        std::string parentPath;
    };

    void Begin();
    // Builds one object with its components; its children are queued to come next.
    void BuildNext();
    void ReadTransform(GameObject& object, const nlohmann::json& entry);
    void AddComponent(GameObject& object, const nlohmann::json& entry);

    const ComponentRegistry& registry_;
    const nlohmann::json& document_;
    std::unique_ptr<Scene> scene_;
    LoadContext ctx_;
    // A stack: the next object to build is on top.
    std::vector<Pending> pending_;
    bool begun_ = false;
    bool whole_ = false;
};

}  // namespace engine
