#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/SlotList.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;

// A node of the scene tree: a name, a tag, an active flag, a transform, ordered children and
// components. Objects own their children and their components.
class GameObject : public Object {
    // Its place in its parent's children, or among the roots.
    ListSlot siblingSlot_;

public:
    // Children and root objects, in order; one leaves in constant time, however many there are.
    using Siblings = SlotList<GameObject, &GameObject::siblingSlot_, std::unique_ptr<GameObject>>;

    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // Creates an object under `parent`, or at the root of the current scene.
    static GameObject& Create(const std::string& name, GameObject* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    // The physics layer (0 to 31) that ray casts filter by with their layer masks.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Moves this object under `newParent` (nullptr: the scene root), keeping its world position
    // when `worldPositionStays`.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Child by slash-separated names, inactive children included ("Mouth/Teeth/Tooth1").
    GameObject* FindChild(std::string_view path) const;
    // Slash-separated names from the scene root to this object.
    std::string Path() const;
    // Whether this object comes before `other` in hierarchy order: a parent before its children,
    // an earlier sibling (and its subtree) before a later one, the scene's roots before the
    // objects kept through scene loads.
    bool ComesBefore(const GameObject& other) const;

    // Scene-wide searches: active objects only, by exact name or tag.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        added.template DeclareHooks<T>();
        Attach(std::move(component));
        return added;
    }
    void Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* found = As<T>(c.get())) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* typed = As<T>(c.get())) found.push_back(typed);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (GameObject* child : children_)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* found = o->GetComponent<T>()) return found;
        return nullptr;
    }

    // Destruction takes effect at the end of the frame.
    static void Destroy(GameObject* object);
    bool IsDestroyRequested() const { return destroyRequested_; }
    // Keeps this root object (and its subtree) through scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // The subtree in pre-order, this object first.
    std::vector<GameObject*> Subtree();

private:
    friend class Engine;
    friend class ReleaseQueue;
    friend class SceneBuild;
    friend class Transform;  // hands a set down to the transforms below

    // The component as a T, or nullptr. For a type that nothing derives from (`final`) its exact
    // type tells, a quick comparison where a cast searches the classes the component derives from:
    // searches look at every component of every object they pass.
    template <class T, class C>
    static T* As(C* component) {
        if constexpr (std::is_final_v<T>)
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        else
            return dynamic_cast<T*>(component);
    }

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* c : GetComponents<T>()) found.push_back(c);
        for (GameObject* child : children_) child->CollectInChildren(found, includeInactive);
    }
    std::unique_ptr<GameObject> DetachFromParent();
    void AdoptChild(std::unique_ptr<GameObject> child, size_t index);
    Siblings& SiblingList() const;
    void OnHierarchyActivation(bool nowActive);
    // Works out again whether this object and those below it are active in the hierarchy, after
    // its own flag or its parent changed. Kept rather than climbed to the root on every question:
    // physics, frame hooks and searches ask it of every object they pass.
    void RefreshActiveInHierarchy();
    void StructureChanged();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // it and every object above it active
    bool destroyRequested_ = false;
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    Siblings children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
