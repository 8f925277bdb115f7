/*
 * Frees objects depth first without recursion, moving the top object's last child onto the stack
 * until a childless object can go.
 */
#include "engine/core/ReleaseQueue.h"

namespace engine {

void ReleaseQueue::Release(size_t count) {
    while (count > 0 && !pending_.empty()) {
        GameObject& top = *pending_.back();
        if (top.childCount() > 0) {
            pending_.push_back(top.GetChild(top.childCount() - 1)->DetachFromParent());
            continue;
        }
        pending_.pop_back();
        --count;
    }
}

}  // namespace engine
