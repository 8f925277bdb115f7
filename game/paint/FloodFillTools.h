#pragma once

namespace Painting {
class PaintEngine;
}

namespace Painting::Tools {

// Fills of connected (four-neighbour) regions with the paint colour, and the lock fills that
// mark the region a stroke may paint in. Regions are found on the canvas or on the mask image,
// by exact colours or within `paintThreshold`. Every fill but the exact canvas fill and the
// automatic-mask fill replaces `lockMaskPixels` with exactly the region found. A start pixel
// outside the canvas (a hit on its very edge) is moved onto the nearest canvas pixel.
class FloodFillTools {
public:
    static void FloodFill(int x, int y, PaintEngine& paintEngine);
    static void FloodFillWithTreshold(int x, int y, PaintEngine& paintEngine);
    static void FloodFillMaskOnly(int x, int y, PaintEngine& paintEngine);
    static void FloodFillMaskOnlyWithThreshold(int x, int y, PaintEngine& paintEngine);
    static void FloodFillAutoMaskWithThreshold(int x, int y, PaintEngine& paintEngine);
    static void LockAreaFill(int x, int y, PaintEngine& paintEngine);
    static void LockAreaFillMaskOnly(int x, int y, PaintEngine& paintEngine);
    static void LockMaskFillWithThreshold(int x, int y, PaintEngine& paintEngine);
    static void LockAreaFillWithThresholdMaskOnly(int x, int y, PaintEngine& paintEngine);
};

}  // namespace Painting::Tools
