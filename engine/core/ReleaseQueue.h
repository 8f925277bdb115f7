#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Objects already gone from the game (destroyed, or their scene replaced: no hook, search,
// reference or physics query reaches them) whose memory is freed a few at a time over the
// following frames, so a frame that unloads a large scene does not also free all of it.
class ReleaseQueue {
public:
    void Add(std::unique_ptr<GameObject> subtree) { pending_.push_back(std::move(subtree)); }
    // Frees up to `count` objects, each after its children.
    void Release(size_t count);
    void ReleaseAll() { Release(static_cast<size_t>(-1)); }
    bool empty() const { return pending_.empty(); }

private:
    // A stack: the children of the object on top go above it, its last child first.
    std::vector<std::unique_ptr<GameObject>> pending_;
};

}  // namespace engine
