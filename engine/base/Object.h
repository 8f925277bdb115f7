#pragma once
#include <memory>
#include <stdexcept>

namespace engine {

// Base of everything in a scene that can be destroyed while others still point at it
// (objects and components). A `Ref` to it reads as empty once it is gone.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const std::shared_ptr<const bool>& LifeToken() const { return life_; }
    // Every `Ref` to it reads as empty from now on, as if it were gone, while its memory is freed
    // later.
    void EndLife() { life_.reset(); }

private:
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
    // Holds the token's memory until the object's own goes, so that ending the lives of a whole
    // scene's objects frees nothing in the frame that replaces it.
    std::weak_ptr<const bool> lifeMemory_ = life_;
};

// Thrown by reaching through an empty `Ref` (never set, or its target destroyed). The engine
// catches it around every hook, routine and operation it runs, names the reference and switches
// the component off, so bad scene data never crashes the game.
class EmptyReference : public std::logic_error {
public:
    explicit EmptyReference(const void* ref) : std::logic_error("an empty reference was used"), ref(ref) {}
    // The `Ref` reached through, to find which field it is.
    const void* ref;
};

// A non-owning pointer that knows whether its target still exists. `get()` and the bool test
// read it as it is; `->` and `*` throw EmptyReference when it is empty.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) life_ = target->LifeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (!target) throw EmptyReference(this);
        return *target;
    }
    explicit operator bool() const { return get() != nullptr; }
    // Set once but its target is gone (an empty Ref is not expired).
    bool expired() const { return target_ && life_.expired(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace engine
