#pragma once
#include <string>
#include <vector>

namespace platform {

// What an ad network's desktop stand-in has on the screen, for the overlay that draws it
// (TestAdOverlay): its banners and rectangles, and the full-screen ad the player must close.
class TestAdScreen {
public:
    enum class Format { Banner, Mrec, Interstitial, Rewarded, AppOpen };
    struct Shown {
        Format format = Format::Banner;
        std::string network;
        // Where a banner or rectangle sits: -1, 0 or 1 for left, centre, right and bottom, middle, top.
        int column = 0, row = -1;
        // A banner 320 wide rather than as wide as the screen.
        bool halfWidth = false;
        bool operator==(const Shown&) const = default;
    };

    virtual ~TestAdScreen() = default;
    virtual std::vector<Shown> OnScreen() const = 0;
    // The player closes the full-screen ad; a rewarded one watched to the end rewards first.
    virtual void CloseShown(bool watchedToEnd) = 0;

    // "Banner", "Medium rectangle", "Interstitial", "Rewarded video", "App-open ad".
    static const char* Name(Format format) {
        switch (format) {
            case Format::Banner: return "Banner";
            case Format::Mrec: return "Medium rectangle";
            case Format::Interstitial: return "Interstitial";
            case Format::Rewarded: return "Rewarded video";
            case Format::AppOpen: return "App-open ad";
        }
        return "";
    }

    static bool IsFullScreen(Format format) {
        return format == Format::Interstitial || format == Format::Rewarded || format == Format::AppOpen;
    }
};

}  // namespace platform
