#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the ad stand-ins were asked for and did, in order: requests, shows, closes, rewards and
// paid impressions, each with the frame, the network, the format, whether a request was for
// personalized ads, what an impression paid, and the consent service's status at that moment. The
// scenario runner's "ads" events and the trace's "ad" lines read it. Written on the game's thread
// (the calls into the stand-ins, the player closing an ad) and on an SDK's thread while the game's
// waits for it (a paid impression); each new engine starts it empty.
class AdEventLog {
public:
    struct Event {
        std::string event;    // "request", "show", "close", "reward", "paid"
        std::string network;  // "AdMob", "AppLovin MAX"
        std::string format;   // "banner", "mrec", "interstitial", "rewarded", "app-open"
        std::string adUnit;
        // Requests only: whether the request allows personalized ads.
        std::optional<bool> personalized;
        // Paid impressions only: the amount, in units of `currency`.
        std::optional<double> value;
        std::string currency;
        // Filled by Record: the consent service's status then ("Unknown", "Obtained", ...), the frame
        // and the game time.
        std::string consent;
        long frame = 0;
        float time = 0;
    };

    // An event of `network` with the ad unit `adUnit` of `format`, the rest to be filled in.
    static Event Of(std::string event, std::string network, std::string format, std::string adUnit);
    static void Record(Event event);
    // The event as the scenario runner and the trace show it: its kind under `event`, then
    // `network`, `format`, `adUnit`, `consent`, `frame`, `time`, and `personalized` or `value` and
    // `currency` where it has them.
    static nlohmann::json Json(const Event& event);
    static std::vector<Event> Events();
    // The events from the `first`-th on (none when there are no more).
    static std::vector<Event> Since(size_t first);
};

}  // namespace platform
