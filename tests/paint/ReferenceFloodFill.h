/*
 * Runs a queue-based, four-way fill directly on a PaintEngine's buffers, giving a slow but simple
 * result to compare other fills with. Run picks the buffer to read, lets StartStops refuse the
 * start pixel, then spreads to neighbours that pass the test for the chosen Kind. Depending on the
 * Kind, a reached pixel is painted in pixels, marked in lockMaskPixels, or both, and that write is
 * also what keeps it from being queued again.
 */
#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <queue>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/paint/PaintEngine.h"

namespace paint_tests {

// The fills exactly as the game describes its search: two queues of x and y, neighbours below,
// right, left, above, a qualifying neighbour marked or painted at once and queued; the start
// pixel queued first without being marked. Kept plain and slow, to check the span fills against.
class ReferenceFloodFill {
public:
    // Order matters: Run compares enumerator values and paints for the kinds up to
    // FloodFillAutoMaskWithThreshold, so a kind that only marks must come after it.
    enum class Kind {
        FloodFill,
        FloodFillWithTreshold,
        FloodFillMaskOnly,
        FloodFillMaskOnlyWithThreshold,
        FloodFillAutoMaskWithThreshold,
        LockAreaFill,
        LockAreaFillMaskOnly,
        LockMaskFillWithThreshold,
        LockAreaFillWithThresholdMaskOnly,
    };

    static void Run(Kind kind, int x, int y, Painting::PaintEngine& e) {
        // Logged before the start is checked, so a refused fill leaves its message too.
        engine::Log::Info(Message(kind));
        bool onMask = kind == Kind::FloodFillMaskOnly || kind == Kind::FloodFillMaskOnlyWithThreshold ||
                      kind == Kind::LockAreaFillMaskOnly || kind == Kind::LockAreaFillWithThresholdMaskOnly;
        // The mask kinds search the mask, yet those that paint still write to pixels.
        std::vector<uint8_t>& region = onMask ? e.maskPixels : e.pixels;
        const int w = e.texWidth, h = e.texHeight;
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        auto at = [&](std::vector<uint8_t>& b, int px, int py) { return &b[(size_t(py) * w + px) * 4]; };
        // A copy, because the start pixel itself can be painted once a neighbour leads back to it.
        std::array<uint8_t, 4> start;
        std::copy_n(at(region, x, y), 4, start.begin());
        const std::array<uint8_t, 4> paint{e.paintColor.r, e.paintColor.g, e.paintColor.b, e.paintColor.a};
        bool black = start[0] == 0 && start[1] == 0 && start[2] == 0 && start[3] != 0;
        bool isPaint = start == paint;
        // Returning here leaves lockMaskPixels as it was before the call.
        if (StartStops(kind, black, isPaint, start[3], e)) return;
        // The two kinds without marks rely on colour: a painted pixel no longer qualifies. With a
        // tolerance around the start colour it still might, and would be queued again and again.
        bool visitedMarks = kind != Kind::FloodFill && kind != Kind::FloodFillAutoMaskWithThreshold;
        bool paints = kind <= Kind::FloodFillAutoMaskWithThreshold;
        if (visitedMarks) e.lockMaskPixels.assign(size_t(w) * h * 4, 0);

        auto qualifies = [&](int px, int py) {
            if (visitedMarks && e.lockMaskPixels[(size_t(py) * w + px) * 4] != 0) return false;
            const uint8_t* p = at(region, px, py);
            for (int c = 0; c < 4; ++c) {
                bool ok = true;
                switch (kind) {
                    case Kind::FloodFill:
                    case Kind::FloodFillMaskOnly: ok = p[c] == start[c]; break;
                    case Kind::FloodFillWithTreshold:
                    case Kind::FloodFillMaskOnlyWithThreshold:
                    case Kind::LockAreaFillWithThresholdMaskOnly: ok = Near(p[c], start[c], e); break;
                    // Each channel may match either colour on its own: with start (255, 255, 255,
                    // 255) and paint (255, 0, 0, 255), a pixel (255, 0, 255, 255) passes though it
                    // equals neither.
                    case Kind::LockAreaFill:
                    case Kind::LockAreaFillMaskOnly: ok = p[c] == start[c] || p[c] == paint[c]; break;
                    case Kind::LockMaskFillWithThreshold: ok = Near(p[c], start[c], e) || Near(p[c], paint[c], e); break;
                    case Kind::FloodFillAutoMaskWithThreshold: break;
                }
                if (!ok) return false;
            }
            // The start colour plays no part here. With a threshold of 128, (200, 0, 0) is entered
            // and (127, 127, 127) is a border; alpha is ignored.
            if (kind == Kind::FloodFillAutoMaskWithThreshold) {
                int t = e.paintThreshold;
                bool light = p[0] >= t || p[1] >= t || p[2] >= t;
                bool painted = p[0] == paint[0] && p[1] == paint[1] && p[2] == paint[2];
                return light && !painted;
            }
            return true;
        };
        // The two queues are pushed and popped together. A start pixel with no qualifying
        // neighbour stays unpainted and unmarked, since it is only written when reached from one.
        std::queue<int> xs, ys;
        xs.push(x);
        ys.push(y);
        while (!xs.empty()) {
            int cx = xs.front(), cy = ys.front();
            xs.pop();
            ys.pop();
            const int next[4][2] = {{cx, cy - 1}, {cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}};
            for (const auto& n : next) {
                // The bounds come first because qualifies indexes the buffers unchecked.
                if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h || !qualifies(n[0], n[1])) continue;
                if (visitedMarks) e.lockMaskPixels[(size_t(n[1]) * w + n[0]) * 4] = 1;
                if (paints) std::copy(paint.begin(), paint.end(), at(e.pixels, n[0], n[1]));
                xs.push(n[0]);
                ys.push(n[1]);
            }
        }
    }

private:
    // Inclusive, and computed in int so it can't wrap: a threshold of 10 around 100 accepts 90 to
    // 110.
    static bool Near(uint8_t a, uint8_t b, const Painting::PaintEngine& e) { return std::abs(a - b) <= e.paintThreshold; }

    // The alpha is that of the buffer being searched, so the mask's for the mask kinds. Starting
    // on the paint colour is allowed for the auto mask fill only in Pattern mode, and for the lock
    // kinds in the default branch, which end through their marks.
    static bool StartStops(Kind kind, bool black, bool isPaint, uint8_t alpha, const Painting::PaintEngine& e) {
        bool noBlack = !e.canDrawOnBlack;
        switch (kind) {
            case Kind::FloodFill:
            case Kind::FloodFillWithTreshold: return (black && noBlack) || isPaint;
            case Kind::FloodFillMaskOnly: return alpha == 0 && noBlack;
            case Kind::FloodFillMaskOnlyWithThreshold: return (alpha != 0 && noBlack) || isPaint;
            case Kind::FloodFillAutoMaskWithThreshold:
                return (black && noBlack) || (isPaint && e.brushMode != Painting::BrushProperties::Pattern);
            default: return black && noBlack;
        }
    }

    // The texts can't be derived from the enumerator names: the auto mask fill logs the same
    // "FloodFill" as the plain one, and some spellings differ.
    static std::string Message(Kind kind) {
        switch (kind) {
            case Kind::FloodFill: return "FloodFill";
            case Kind::FloodFillWithTreshold: return "FloodFillWithThreshold";
            case Kind::FloodFillMaskOnly: return "FloodFillMaskOnly";
            case Kind::FloodFillMaskOnlyWithThreshold: return "FloodFillMaskOnlyWithThreshold";
            case Kind::FloodFillAutoMaskWithThreshold: return "FloodFill";
            case Kind::LockAreaFill: return "LockAreaFill";
            case Kind::LockAreaFillMaskOnly: return "LockAreaFillMaskOnly";
            case Kind::LockMaskFillWithThreshold: return "LockMaskFillWithTreshold";
            case Kind::LockAreaFillWithThresholdMaskOnly: return "LockAreaFillWithThresholdMaskOnly";
        }
        return "";
    }
};

}  // namespace paint_tests
