#pragma once
#include "engine/base/Object.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
// Has the slot emptied by the next engine's process reset (once per slot, whatever its type).
void ForgetOnReset(void* slot, void (*forget)(void* slot));

template <class T>
void ForgetOnReset(Ref<T>& slot) {
    ForgetOnReset(&slot, [](void* claimed) { *static_cast<Ref<T>*>(claimed) = nullptr; });
}
}  // namespace detail

// The one-of-its-kind rule of the game's managers: the first one created keeps the static slot; a
// later one destroys its own object. Returns whether `self` holds the slot. An emptied slot (its
// holder destroyed) is claimed anew. Every claimed slot is emptied when a new engine is created.
template <class T>
bool ClaimSingleton(Ref<T>& slot, T& self) {
    detail::ForgetOnReset(slot);
    if (!slot) slot = &self;
    if (slot.get() == &self) return true;
    GameObject::Destroy(&self.gameObject());
    return false;
}

// For a kind whose static slot names the latest one rather than the only one: `self` takes the
// slot from whoever held it, and nobody is destroyed. Emptied by the engine's reset like every
// claimed slot.
template <class T>
void ClaimLatest(Ref<T>& slot, T& self) {
    detail::ForgetOnReset(slot);
    slot = &self;
}

}  // namespace engine
