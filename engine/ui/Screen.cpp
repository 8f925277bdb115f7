/*
 * Keeps one screen size for the process and fits the reference frame into it.
 */
#include "engine/ui/Screen.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"

namespace engine {

// Callers get a reference, so SetSize assigns through it.
Screen::Size& Screen::size() {
    static Size current;
    return current;
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen size " + std::to_string(width) + " x " + std::to_string(height) +
                   " refused: both sides must be at least one pixel");
        return;
    }
    size() = {width, height};
}

Rect Screen::frameRect() {
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    const float aspect = referenceWidth / referenceHeight;
    // Wider than the frame: full height, bars left and right. At 1920 x 1080 the frame is 607.5
    // wide and starts at x 656.25.
    if (w / h > aspect) {
        const float frameWidth = h * aspect;
        return {(w - frameWidth) / 2, 0, frameWidth, h};
    }
    const float frameHeight = w / aspect;
    return {0, (h - frameHeight) / 2, w, frameHeight};
}

namespace {
const ProcessReset reset(&Screen::Reset);
}  // namespace

}  // namespace engine
