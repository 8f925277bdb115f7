#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The consent state the trace gives with each ad event: the consent service's status then,
// whether the player's consent had been gathered by then, and whether the consent stored by the
// consent service allows personalized ads (the IAB TCF purposes 1, 2, 3, 4, 7, 9 and 10 all
// consented to, where consent is asked at all; a service that never answered gave no consent).
// It looks at the game from outside, so that the trace can tell a wrong request from a right one.
class ConsentWatch {
public:
    // At the start of each frame. True when the gathering of consent has just begun or ended.
    bool Watch();
    // The state for an event of `frame`, when the consent service's status was `status`:
    // {"status", "gathered", "personalizedAllowed"}.
    nlohmann::json StateAt(long frame, const std::string& status) const;
    // The state now.
    nlohmann::json State() const;

private:
    static bool ConsentAllowsPersonalizing();

    bool fetchingSeen_ = false;
    // The last frame before which the gathering of consent had ended: every later one is after it.
    std::optional<long> gatheredAfter_;
};
