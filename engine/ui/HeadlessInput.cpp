/*
 * Appends the queued events in order, then empties the queue.
 */
#include "engine/ui/HeadlessInput.h"

namespace engine {

void HeadlessInput::Poll(std::vector<InputEvent>& events) {
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

}  // namespace engine
