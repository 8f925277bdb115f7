#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the ad stand-ins were asked for and did, in order: requests, shows, closes and rewards,
// each with the frame, the network, the format, whether a request was for personalized ads, and
// the consent service's status at that moment. The scenario runner's "ads" events read it. Written
// on the game's thread (the calls into the stand-ins, the player closing an ad); each new engine
// starts it empty.
class AdEventLog {
public:
    struct Event {
        std::string event;    // "request", "show", "close", "reward"
        std::string network;  // "AdMob", "AppLovin MAX"
        std::string format;   // "banner", "mrec", "interstitial", "rewarded", "app-open"
        std::string adUnit;
        // Requests only: whether the request allows personalized ads.
        std::optional<bool> personalized;
        // Filled by Record: the consent service's status then ("Unknown", "Obtained", ...) and the frame.
        std::string consent;
        long frame = 0;
    };

    static void Record(Event event);
    static std::vector<Event> Events();
};

}  // namespace platform
