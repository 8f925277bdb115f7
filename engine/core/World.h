#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/TweenManager.h"

namespace engine {

class Component;
class GameObject;

// The running engine as the rooms below it see it: the object tree and its lifecycle, the
// registry of component types, the routines, the tweens and the systems of the frame loop. The
// Engine is the one implementation; objects, components, physics, UI and art reach it through
// `World::Current()` without knowing what composes it. One exists at a time.
class World {
public:
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    virtual ComponentRegistry& registry() = 0;
    virtual RoutineScheduler& routines() = 0;
    virtual TweenManager& tweens() = 0;
    virtual const std::filesystem::path& contentDirectory() const = 0;

    // The systems plugged into the frame loop, in the order they run.
    virtual const std::vector<std::unique_ptr<EngineSystem>>& systems() const = 0;
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems())
            if (auto* found = dynamic_cast<T*>(s.get())) return found;
        return nullptr;
    }

    // The object tree: the scene's roots, then the objects that survive scene loads.
    virtual void AddRoot(std::unique_ptr<GameObject> object) = 0;
    virtual GameObject::Siblings& RootListOf(const GameObject& root) = 0;
    virtual std::vector<GameObject*> RootObjects() const = 0;
    // Where a root stands in RootObjects().
    virtual size_t RootPosition(const GameObject& root) const = 0;
    // An object changed parent or place among its siblings.
    virtual void HierarchyReordered() = 0;
    virtual std::vector<GameObject*> ActiveObjects() const = 0;
    virtual void MakePersistent(GameObject& object) = 0;

    // Lifecycle, for GameObject and Component.
    virtual void ApplyActivation(GameObject& object, bool nowActive) = 0;
    virtual void ApplyActivation(Component& component, bool nowActive) = 0;
    virtual bool lifecycleSuspended() const = 0;
    virtual void RequestDestroy(GameObject* object) = 0;
    virtual void RequestDestroy(Component* component) = 0;
    // A component became enabled and active (it waits for its Start, and for its frame calls when
    // its type has any), or stopped being so.
    virtual void ComponentEnabled(Component& component) = 0;
    virtual void ComponentDisabled(Component& component) = 0;

    // Grows whenever an object gains or loses a parent (an object joins the tree, leaves it or moves
    // in it): what is worked out from an object's parents (its world pose, the body a collider rides
    // on) holds while it stays. Components coming and going leave it as it is: a graphic adding its
    // rectangle as it wakes moves nothing.
    uint64_t structureVersion() const { return structureVersion_; }
    void StructureChanged() { ++structureVersion_; }

protected:
    World();
    virtual ~World();

private:
    static World* current_;
    uint64_t structureVersion_ = 1;
};

}  // namespace engine
