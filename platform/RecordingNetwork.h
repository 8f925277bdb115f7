#pragma once
#include <atomic>

#include "platform/NetworkService.h"

namespace platform {

// For tests and scenarios: answers what it was set to (offline, to play the game without a
// network) and counts how often it was asked. Plug it in with NetworkService::Use.
class RecordingNetwork : public NetworkService {
public:
    explicit RecordingNetwork(bool reachable) : reachable_(reachable) {}

    bool IsReachable() const override {
        ++asked_;
        return reachable_.load();
    }
    void SetReachable(bool reachable) { reachable_.store(reachable); }
    int asked() const { return asked_.load(); }

private:
    std::atomic<bool> reachable_;
    mutable std::atomic<int> asked_{0};
};

}  // namespace platform
