#pragma once
#include <optional>
#include <string>

// Watches one run of the game for ad requests that must not be: made before the player's consent
// was gathered, or personalized although the consent stored by the consent service does not allow
// it (the IAB TCF purposes 1, 2, 3, 4, 7, 9 and 10 all consented to, where consent is asked at
// all). It reads what the desktop ad stand-ins were asked for, so it sees every request.
class AdRequestAudit {
public:
    // Before each frame.
    void Watch();
    // The first request that must not be, or nothing.
    std::optional<std::string> Problem() const;
    // How many requests the run made, for the record.
    std::string Summary() const;

private:
    // Whether the stored consent allows personalized ads.
    static bool ConsentAllowsPersonalizing();
    std::optional<std::string> TooEarly(const std::string& what, long frame) const;

    bool fetchingSeen_ = false;
    // The last frame before which the gathering of consent had ended.
    std::optional<long> gatheredAfter_;
};
