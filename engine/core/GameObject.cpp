/*
 * Keeps the scene tree consistent while objects are created, moved, switched on or off, and
 * searched. Ownership travels as a unique_ptr between sibling lists: a parent's children, or a
 * list held by the World when parent_ is null. The cached activeInHierarchy_ flags are brought up
 * to date through the subtree first, and only then does OnHierarchyActivation pass the affected
 * objects to the World, so hooks see a settled tree. While the World's lifecycle is suspended,
 * that activation step is skipped.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components go before children, so none outlives the object it points into.
    components_.clear();
    // Cleared here in the body, while this object's other members still exist for the children
    // being destroyed.
    children_.Clear();
}

GameObject& GameObject::Create(const std::string& name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(name);
    // Taken before the pointer is moved away; the object itself stays at the same address under
    // its new owner.
    GameObject& created = *object;
    if (parent)
        parent->AdoptChild(std::move(object), parent->children_.size());
    else
        World::Current().AddRoot(std::move(object));
    return created;
}

// Works from the top down: a child reads its parent's cached flag, so the new value is stored
// before the recursion. A child whose own flag is off stays inactive, and the walk stops there.
void GameObject::RefreshActiveInHierarchy() {
    const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (active == activeInHierarchy_) return;  // nor did anything below it change
    activeInHierarchy_ = active;
    for (GameObject* child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // The own flag can change without any effect in the hierarchy: under an inactive parent both
    // readings are false, and no activation is passed on.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (activeInHierarchy() != wasActive) OnHierarchyActivation(!wasActive);
}

// Expects the cached flags to be refreshed already. The objects are listed before any is
// activated, because hooks may move, destroy or switch objects during the loop; holding them as
// Ref lets the loop notice those that are gone.
void GameObject::OnHierarchyActivation(bool nowActive) {
    World& world = World::Current();
    if (world.lifecycleSuspended()) return;
    // The affected objects: this one and every descendant reached through active-self objects.
    std::vector<Ref<GameObject>> affected;
    auto collect = [&](auto& self, GameObject& o, bool isStart) -> void {
        // The starting object is exempt because its own flag may be the one just switched off.
        // Below it, an object that is off itself was inactive before and stays so, together with
        // its subtree.
        if (!isStart && !o.activeSelf_) return;
        affected.emplace_back(&o);
        for (GameObject* child : o.children_) self(self, *child, false);
    };
    collect(collect, *this, true);
    for (const Ref<GameObject>& ref : affected) {
        GameObject* o = ref.get();
        if (!o || o->activeInHierarchy() != nowActive) continue;  // a hook changed it meanwhile
        world.ApplyActivation(*o, nowActive);
    }
}

GameObject* GameObject::GetChild(size_t index) const { return children_[index]; }

// Depends on parent_, so it must be called while parent_ still matches the list that holds the
// object.
GameObject::Siblings& GameObject::SiblingList() const {
    return parent_ ? parent_->children_ : World::Current().RootListOf(*this);
}

int GameObject::GetSiblingIndex() const {
    const Siblings& list = SiblingList();
    const size_t at = list.IndexOf(*this);
    return at == list.size() ? -1 : static_cast<int>(at);
}

void GameObject::SetSiblingIndex(size_t index) {
    Siblings& list = SiblingList();
    // Taking the object out shifts later siblings down by one, so `index` counts positions in the
    // list without it: in A, B, C, moving A to index 1 gives B, A, C.
    std::unique_ptr<GameObject> self = list.Remove(*this);
    if (!self) return;
    list.Insert(index, std::move(self));
    World::Current().HierarchyReordered();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(SiblingList().size()); }

// Leaves the object without a parent and in no list; the caller must take the returned pointer and
// place it, or the object is destroyed. The removal comes before parent_ is cleared, since
// SiblingList chooses the list by it.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    std::unique_ptr<GameObject> self = SiblingList().Remove(*this);
    parent_ = nullptr;
    RefreshActiveInHierarchy();
    World::Current().StructureChanged();
    return self;
}

// parent_ is set before the refresh, which reads the new parent's flag. No activation is passed on
// here; SetParent does that once the move is complete.
void GameObject::AdoptChild(std::unique_ptr<GameObject> child, size_t index) {
    child->parent_ = this;
    child->RefreshActiveInHierarchy();
    children_.Insert(index, std::move(child));
    StructureChanged();
}

// Objects built apart (a scene being loaded or prepared) are not in the game yet: nothing worked
// out from the game's objects depends on them, and the scene that puts them in place says so once.
void GameObject::StructureChanged() {
    World& world = World::Current();
    if (!world.lifecycleSuspended()) world.StructureChanged();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // an object cannot go under its own subtree
    // World values are read before detaching, because they depend on the old parent. wasActive is
    // saved for the same reason: detaching alone can switch the cached flag on for a moment, and
    // only the states before and after the whole move are compared.
    const Vec3 worldPosition = transform_.position();
    const float worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    const bool wasActive = activeInHierarchy();

    std::unique_ptr<GameObject> self = DetachFromParent();
    if (newParent)
        newParent->AdoptChild(std::move(self), newParent->children_.size());
    else
        World::Current().AddRoot(std::move(self));
    World::Current().HierarchyReordered();

    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
        const Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3{1, 1, 1};
        // The local scale is the world scale divided by the new parent's: 6 under a parent scaled
        // by 2 becomes 3. With a parent scale of 0 there is no quotient, so the world value is
        // kept.
        auto divide = [](float v, float by) { return by == 0 ? v : v / by; };
        transform_.SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                  divide(worldScale.z, parentScale.z)});
    }
    if (activeInHierarchy() != wasActive) OnHierarchyActivation(!wasActive);
}

// Goes down one name per round: "Mouth/Teeth" looks for "Mouth" among the children, then "Teeth"
// below it. The first child of a given name wins and there is no going back, so a path that exists
// only under a second "Mouth" is not found. A missing part gives nullptr.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const GameObject* next = nullptr;
        for (const GameObject* child : current->children_)
            if (child->name_ == part) {
                next = child;
                break;
            }
        current = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// Lifts the deeper object to the other's depth, then climbs with both until they share a parent.
// With depths 3 and 1, the first climbs two levels. An object does not come before itself, since
// equal depths give false, so the order is strict enough for sorting.
bool GameObject::ComesBefore(const GameObject& other) const {
    auto depth = [](const GameObject* o) {
        size_t levels = 0;
        for (; o->parent_; o = o->parent_) ++levels;
        return levels;
    };
    const GameObject* a = this;
    const GameObject* b = &other;
    const size_t depthA = depth(a), depthB = depth(b);
    for (size_t d = depthA; d > depthB; --d) a = a->parent_;
    for (size_t d = depthB; d > depthA; --d) b = b->parent_;
    if (a == b) return depthA < depthB;  // an ancestor comes before its descendants
    // Up to the two siblings (or roots) whose order decides.
    while (a->parent_ != b->parent_) {
        a = a->parent_;
        b = b->parent_;
    }
    if (a->parent_) return a->parent_->children_.IndexOf(*a) < a->parent_->children_.IndexOf(*b);
    World& world = World::Current();
    return world.RootPosition(*a) < world.RootPosition(*b);
}

std::vector<GameObject*> GameObject::Subtree() {
    std::vector<GameObject*> all{this};
    // The list is also the queue of objects still to expand. It is walked by index because
    // push_back may move its storage, and its size is read again each round to take in the objects
    // just added.
    for (size_t i = 0; i < all.size(); ++i)
        for (GameObject* child : all[i]->children_) all.push_back(child);
    return all;
}

namespace {
// The first active object in hierarchy order that `wanted` takes, searched without listing them all.
template <class Wanted>
GameObject* FirstActive(GameObject& object, const Wanted& wanted) {
    // Testing the own flag is enough: the search starts at the roots and goes below an object only
    // if that object is active.
    if (!object.activeSelf()) return nullptr;
    if (wanted(object)) return &object;
    for (size_t i = 0; i < object.childCount(); ++i)
        if (GameObject* found = FirstActive(*object.GetChild(i), wanted)) return found;
    return nullptr;
}

template <class Wanted>
GameObject* FirstActive(const Wanted& wanted) {
    for (GameObject* root : World::Current().RootObjects())
        if (GameObject* found = FirstActive(*root, wanted)) return found;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(const std::string& name) {
    return FirstActive([&](const GameObject& o) { return o.name_ == name; });
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    return FirstActive([&](const GameObject& o) { return o.tag_ == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> found;
    for (GameObject* o : World::Current().ActiveObjects())
        if (o->tag_ == tag) found.push_back(o);
    return found;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.gameObject_ = this;
    components_.push_back(std::move(component));
    // The component is already linked to its object and stored, so hooks run by the activation can
    // find both. If the lifecycle is suspended or the object is inactive, nothing is activated
    // here.
    World& world = World::Current();
    if (!world.lifecycleSuspended() && activeInHierarchy()) world.ApplyActivation(added, true);
}

void GameObject::Destroy(GameObject* object) {
    if (object) World::Current().RequestDestroy(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object) World::Current().MakePersistent(*object);
}

}  // namespace engine
