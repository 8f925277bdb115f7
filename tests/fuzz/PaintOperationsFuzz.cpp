// The paint operations with any parameters: canvas sizes, brush sizes, brush and pattern images
// and masks whose sizes need not fit, any positions. Every operation keeps the buffers' sizes,
// a stamp or a line changes no pixel farther from where it was drawn than its brush reaches, and
// a fill or an opaque stamp made twice in a row changes nothing the second time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "game/paint/BitmapBrushesTools.h"
#include "game/paint/FloodFillTools.h"
#include "game/paint/PaintEngine.h"
#include "game/paint/VectorBrushesTools.h"
#include "tests/fuzz/FuzzRule.h"

namespace {

using fuzzing::Require;
using Painting::PaintEngine;
using namespace Painting::Tools;

// Reads the input front to back; past its end every value is zero.
class Input {
public:
    // Keeps a pointer into the caller's bytes, not a copy, so the bytes must outlive the reader.
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // Copies what is left, up to T's size, over a zeroed value: a two-byte take with one byte left
    // fills the first byte in memory and leaves the other zero. T must be trivially copyable.
    template <class T>
    T Take() {
        T value{};
        const size_t n = std::min(sizeof(T), size_);
        // A copy rather than a pointer cast, because data_ may stand at an address that is not
        // aligned for T.
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }
    bool empty() const { return size_ == 0; }
    // The count is not cut to what is left: the result has exactly that many bytes, zeros once the
    // input runs out.
    std::vector<uint8_t> Bytes(size_t count) {
        std::vector<uint8_t> bytes(count);
        for (auto& b : bytes) b = Take<uint8_t>();
        return bytes;
    }

private:
    const uint8_t* data_;
    size_t size_;
};

// A buffer of one of three sizes: none, the canvas's, or whatever the input says.
std::vector<uint8_t> SomeBuffer(Input& in, size_t canvasBytes) {
    switch (in.Take<uint8_t>() % 3) {
        case 0: return {};
        case 1: return in.Bytes(canvasBytes);
        // From 0 to 255 bytes, whatever the canvas needs, so a buffer can be too short or too
        // long.
        default: return in.Bytes(in.Take<uint8_t>());
    }
}

// The order of the takes is the input's format: moving, adding or removing one gives every saved
// input another meaning.
void SetUp(PaintEngine& e, Input& in) {
    // Sides run from 1 to 40, so the canvas is never empty and holds at most 40 * 40 * 4 = 6400
    // bytes, which a 16-bit index can reach throughout.
    e.texWidth = 1 + in.Take<uint8_t>() % 40;
    e.texHeight = 1 + in.Take<uint8_t>() % 40;
    const size_t canvasBytes = static_cast<size_t>(e.texWidth) * e.texHeight * 4;
    e.pixels.assign(canvasBytes, in.Take<uint8_t>());
    // Up to 15 single bytes break the even canvas. The right side of an assignment is evaluated
    // first, so the value is read from the input before its index.
    for (int i = in.Take<uint8_t>() % 16; i > 0; --i) e.pixels[in.Take<uint16_t>() % canvasBytes] = in.Take<uint8_t>();
    // Bits 0 to 5 are the six switches and bit 6 is the brush type; bit 7 is ignored. 0x41 gives
    // additive colours and brush type 1.
    const auto flags = in.Take<uint8_t>();
    e.useAdditiveColors = flags & 1;
    e.useLockArea = flags & 2;
    e.canDrawOnBlack = flags & 4;
    e.useMaskLayerOnly = flags & 8;
    e.useThreshold = flags & 16;
    e.useCustomBrushAlpha = flags & 32;
    e.vectorBrushType = static_cast<Painting::VectorBrush>((flags >> 6) & 1);
    e.paintColor = {in.Take<uint8_t>(), in.Take<uint8_t>(), in.Take<uint8_t>(), in.Take<uint8_t>()};
    // Any four bytes make a float here, so negative values, infinities and NaN all reach the
    // operations.
    e.brushAlphaStrength = in.Take<float>();
    e.brushSize = in.Take<int16_t>();
    e.paintThreshold = in.Take<uint8_t>();
    e.lineEdgeSize = in.Take<int8_t>();
    e.lockMaskPixels = SomeBuffer(in, canvasBytes);
    e.maskPixels = SomeBuffer(in, canvasBytes);
    e.customBrushWidth = in.Take<int8_t>();
    e.customBrushHeight = in.Take<int8_t>();
    // Derived, not read, so that it agrees with the width; the division rounds toward zero, so -5
    // gives -2.
    e.customBrushWidthHalf = e.customBrushWidth / 2;
    e.customBrushBytes = SomeBuffer(in, canvasBytes);
    e.customPatternWidth = in.Take<int8_t>();
    e.customPatternHeight = in.Take<int8_t>();
    e.patternBrushBytes = SomeBuffer(in, canvasBytes);
}

// One control byte picks the range, then x is read before y, since braces evaluate left to right.
engine::Vec2 TakePosition(Input& in) {
    // Mostly near the canvas, now and then anywhere a float can be.
    if (in.Take<uint8_t>() % 8 == 0) return {in.Take<float>(), in.Take<float>()};
    return {static_cast<float>(in.Take<int8_t>()), static_cast<float>(in.Take<int8_t>())};
}

// The bounds are not clipped to the canvas; an area that lies wholly outside it allows no pixel to
// change.
struct Area {
    double left, bottom, right, top;  // canvas pixels, inclusive
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

// How far from where it is drawn an operation may paint.
double Reach(const PaintEngine& e, int size) {
    // Takes the largest size whichever operation runs, so one bound serves all stamps and lines.
    // Sizes may be negative, hence the absolute values: a brush size of -20 with a 7 by 30 custom
    // brush gives 30, and a reach of 32.
    const int widest = std::max({std::abs(e.brushSize), std::abs(e.customBrushWidth), std::abs(e.customBrushHeight),
                                 std::abs(e.lineEdgeSize), std::abs(size)});
    return widest + 2.0;
}

// The ends may come in either order: (3, 10) to (8, 4) with reach 5 spans x from -2 to 13 and y
// from -1 to 15. A stamp passes its point twice.
Area Around(engine::Vec2 a, engine::Vec2 b, double reach) {
    return {std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach,
            std::max(a.y, b.y) + reach};
}

// Both pixel buffers must have the canvas's size, so the caller checks the sizes first.
void RequireOnlyWithin(const PaintEngine& e, const std::vector<uint8_t>& before, const Area& area, const char* what) {
    for (int y = 0; y < e.texHeight; ++y)
        for (int x = 0; x < e.texWidth; ++x) {
            // Rows of four-byte pixels: at width 10, pixel (2, 1) starts at byte (10 + 2) * 4 =
            // 48.
            const size_t i = (static_cast<size_t>(y) * e.texWidth + x) * 4;
            if (!area.Holds(x, y))
                Require(std::memcmp(&before[i], &e.pixels[i], 4) == 0,
                        std::string(what) + " changed a pixel out of its brush's reach at " + std::to_string(x) + ", " +
                            std::to_string(y));
        }
}

// Decides which check follows a run: a stamp is held to the area round its start, a line to the
// area round both ends, a fill to none.
enum class Kind { Stamp, Line, Fill };

struct Operation {
    // Selects the case in Run; KindOf and Repeatable test the same numbers, so renumbering must
    // change all three.
    int code;
    engine::Vec2 from, to;
    int size;
    // Whole clamps before it casts, because converting a float outside int's range is undefined;
    // the cast drops the fraction.
    int x() const { return Whole(from.x); }
    int y() const { return Whole(from.y); }
    // A stamp's or a fill's pixel position: a position that is not a number is 0.
    static int Whole(float v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -1e6f, 1e6f)); }
};

// Matches Run's cases 0 to 19 plus its default; a smaller number would leave operations unreached.
constexpr int kOperations = 21;

Operation TakeOperation(Input& in) {
    // Braces fix the reading order: code, both positions, size. A code byte of 25 becomes 4, a
    // line.
    Operation op{in.Take<uint8_t>() % kOperations, TakePosition(in), TakePosition(in), in.Take<int8_t>()};
    return op;
}

Kind KindOf(const Operation& op) {
    if (op.code >= 12) return Kind::Fill;
    return op.code == 4 || op.code == 5 || op.code == 6 || op.code == 8 || op.code == 9 || op.code == 10 ? Kind::Line
                                                                                                           : Kind::Stamp;
}

// An opaque circle or rectangle stamp and an exact colour fill paint what they find to one colour.
bool Repeatable(const Operation& op, const PaintEngine& e) {
    // Additive colours rule the check out, whatever the operation.
    return !e.useAdditiveColors && (op.code == 0 || op.code == 1 || op.code == 12);
}

void Run(const Operation& op, PaintEngine& e) {
    const int x = op.x(), y = op.y();
    // Copied because codes 10 and 11 take the pattern beside the engine itself, which they may
    // change while they read it.
    const std::vector<uint8_t> pattern = e.patternBrushBytes;
    switch (op.code) {
        case 0: return VectorBrushesTools::DrawCircle(x, y, e);
        case 1: return VectorBrushesTools::DrawRectangle(x, y, e);
        case 2: return VectorBrushesTools::DrawPatternCircle(x, y, e);
        case 3: return VectorBrushesTools::DrawPatternRectangle(x, y, e);
        case 4: return VectorBrushesTools::DrawLine(op.from, op.to, e);
        case 5: return VectorBrushesTools::DrawLineWithVectorBrush(op.from, op.to, e);
        case 6: return VectorBrushesTools::DrawLineWithPattern(op.from, op.to, e);
        case 7: return BitmapBrushesTools::DrawCustomBrush2(x, y, e);
        case 8: return BitmapBrushesTools::DrawLineWithBrush(op.from, op.to, e);
        case 9: return BitmapBrushesTools::DrawStampLineWithBrush(op.from, op.to, e);
        case 10: return BitmapBrushesTools::DrawLineBrush(op.from, op.to, op.size, op.size & 1, pattern, e);
        case 11: return BitmapBrushesTools::DrawPatternCircle(x, y, pattern, op.size, e);
        case 12: return FloodFillTools::FloodFill(x, y, e);
        case 13: return FloodFillTools::FloodFillWithTreshold(x, y, e);
        case 14: return FloodFillTools::FloodFillMaskOnly(x, y, e);
        case 15: return FloodFillTools::FloodFillMaskOnlyWithThreshold(x, y, e);
        case 16: return FloodFillTools::FloodFillAutoMaskWithThreshold(x, y, e);
        case 17: return FloodFillTools::LockAreaFill(x, y, e);
        case 18: return FloodFillTools::LockAreaFillMaskOnly(x, y, e);
        case 19: return FloodFillTools::LockMaskFillWithThreshold(x, y, e);
        default: return FloodFillTools::LockAreaFillWithThresholdMaskOnly(x, y, e);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for the whole process, before any PaintEngine is made.
    static auto* engine = [] {  // the paint engine is a component: it needs a world
        engine::Log::SetEcho(false);
        return new engine::Engine();
    }();
    (void)engine;
    Input in(data, size);
    PaintEngine e;
    SetUp(e, in);
    const size_t canvasBytes = e.pixels.size(), lockBytes = e.lockMaskPixels.size(), maskBytes = e.maskPixels.size();
    // Operations pile up on one canvas. An operation that starts with too few bytes left still
    // runs, its remaining fields zero.
    for (int operations = 0; !in.empty() && operations < 32; ++operations) {
        const Operation op = TakeOperation(in);
        const std::vector<uint8_t> before = e.pixels;
        Run(op, e);
        // Must come before the pixel comparison, which indexes both buffers by the canvas's size.
        Require(e.pixels.size() == canvasBytes && e.maskPixels.size() == maskBytes, "the canvas and mask keep their sizes");
        Require(e.lockMaskPixels.size() == lockBytes || e.lockMaskPixels.size() == canvasBytes,
                "the lock mask keeps its size or takes the canvas's");
        const Kind kind = KindOf(op);
        // A stamp ignores its second position, so that one must neither widen the area nor make
        // the check be skipped.
        const engine::Vec2 to = kind == Kind::Line ? op.to : op.from;
        // An infinite or NaN end gives no usable bounds, so such a stamp or line is checked for
        // buffer sizes alone.
        const bool finite = std::isfinite(op.from.x) && std::isfinite(op.from.y) && std::isfinite(to.x) && std::isfinite(to.y);
        if (kind != Kind::Fill && finite)
            RequireOnlyWithin(e, before, Around(op.from, to, Reach(e, op.size)), kind == Kind::Line ? "a line" : "a stamp");
        // The second run starts from what the first one left, with the same settings.
        if (Repeatable(op, e)) {
            const std::vector<uint8_t> once = e.pixels;
            Run(op, e);
            Require(e.pixels == once, "an opaque stamp or an exact fill made again changes nothing");
        }
    }
    return 0;
}
