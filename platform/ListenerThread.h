#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "platform/ServiceThread.h"

namespace platform {

// The thread on which an ad SDK stand-in's events reach the listener the game gave it, as the
// real SDKs call back on threads of their own. The listener is the one set when an event falls
// due: an event due after the listener went away is dropped.
template <class Listener>
class ListenerThread {
public:
    explicit ListenerThread(std::string name) : thread_(std::move(name)) {}

    void SetListener(Listener* listener) {
        std::lock_guard lock(mutex_);
        listener_ = listener;
    }
    // No more events for `listener` (one going away); another one set since stays.
    void RemoveListener(Listener* listener) {
        std::lock_guard lock(mutex_);
        if (listener_ == listener) listener_ = nullptr;
    }
    // `event` reaches the listener on the SDK's thread `frames` frames from now.
    void Post(int frames, std::function<void(Listener&)> event) {
        thread_.Post(frames, [this, event = std::move(event)] {
            if (Listener* listener = Current()) event(*listener);
        });
    }

private:
    Listener* Current() const {
        std::lock_guard lock(mutex_);
        return listener_;
    }

    mutable std::mutex mutex_;
    Listener* listener_ = nullptr;
    // Last, so that it stops (and no event runs) before the listener slot goes.
    ServiceThread thread_;
};

}  // namespace platform
