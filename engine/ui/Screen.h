#pragma once
#include "engine/base/Rect.h"

namespace engine {

// The size of the window or device screen in pixels. Screen points have their origin at the
// bottom-left corner, y pointing up. The game is laid out on a portrait 9:16 frame (the reference
// canvas of 1080 x 1920 units); a screen of another shape shows that frame as large as fits,
// centred, with bars on the two other sides.
class Screen {
public:
    static constexpr float referenceWidth = 1080;
    static constexpr float referenceHeight = 1920;
    static constexpr int headlessWidth = 1080;
    static constexpr int headlessHeight = 1920;

    static int width() { return size().width; }
    static int height() { return size().height; }
    // Sizes below one pixel are refused with an error, keeping the current size.
    static void SetSize(int width, int height);
    // The headless size again.
    static void Reset() { SetSize(headlessWidth, headlessHeight); }

    // Where the 9:16 frame lies on the screen, in pixels.
    static Rect frameRect();

private:
    struct Size {
        int width = headlessWidth, height = headlessHeight;
    };
    static Size& size();
};

}  // namespace engine
