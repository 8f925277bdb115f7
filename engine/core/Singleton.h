#pragma once
#include "engine/base/Object.h"
#include "engine/core/GameObject.h"

namespace engine {

// The one-of-its-kind rule of the game's managers: the first one created keeps the static slot; a
// later one destroys its own object. Returns whether `self` holds the slot. An emptied slot (its
// holder destroyed) is claimed anew.
template <class T>
bool ClaimSingleton(Ref<T>& slot, T& self) {
    if (!slot) slot = &self;
    if (slot.get() == &self) return true;
    GameObject::Destroy(&self.gameObject());
    return false;
}

}  // namespace engine
