#include "game/paint/FloodFillTools.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "engine/base/Log.h"
#include "game/paint/CanvasMemory.h"
#include "game/paint/CanvasPixels.h"
#include "game/paint/PaintEngine.h"
#include "game/paint/ScanlineFill.h"
#include "game/paint/RegionBits.h"

namespace Painting::Tools {
namespace {

// What a fill writes into each pixel of its region.
enum class Writes { Paint, Lock, PaintAndLock };
// Where the region is looked for.
enum class Source { Canvas, Mask };

// A per-channel rule: channel value v of channel c passes when table[c][v] is 1.
using ChannelRule = std::array<std::array<uint8_t, 256>, 4>;

template <class Test>
ChannelRule MakeRule(Test test) {
    ChannelRule rule{};
    for (int c = 0; c < 4; ++c)
        for (int v = 0; v < 256; ++v) rule[c][v] = test(c, static_cast<uint8_t>(v)) ? 1 : 0;
    return rule;
}

struct RuleTest {
    ChannelRule rule;
    bool operator()(const uint8_t* p) const { return rule[0][p[0]] & rule[1][p[1]] & rule[2][p[2]] & rule[3][p[3]]; }
};

// Sorts every pixel into the qualifying bits. Canvases are mostly runs of one colour, so a pixel
// of the previous pixel's colour takes its answer, sixteen at a time.
template <class Test>
void ClassifyPixels(const uint8_t* region, size_t count, Test test, RegionBits& bits) {
    uint32_t last = CanvasPixels::Load(region);
    uint64_t answer = test(region) ? 1 : 0;
    auto classify = [&](size_t i) {
        const uint32_t color = CanvasPixels::Load(region + i * 4);
        if (color != last) {
            last = color;
            answer = test(region + i * 4) ? 1 : 0;
        }
        return answer;
    };
    uint64_t* words = bits.QualifyingWords();
    size_t i = 0;
    for (; i + 64 <= count; i += 64) {
        uint64_t word = 0;
        for (size_t group = 0; group < 64; group += 16) {
            uint64_t flags = 0;
            if (CanvasPixels::SixteenEqual(region + (i + group) * 4, last))
                flags = answer * 0xffff;
            else
                for (size_t k = 0; k < 16; ++k) flags |= classify(i + group + k) << k;
            word |= flags << group;
        }
        words[i / 64] = word;
    }
    if (i < count) {
        uint64_t word = 0;
        for (size_t k = 0; i + k < count; ++k) word |= classify(i + k) << k;
        words[i / 64] = word;
    }
}

// In canvas order, the lock mask written whole from the found bits (lock byte 1 for the region,
// every other byte 0) and, unless `canvas` is null, each run of found pixels painted `paint`.
void WriteRegion(const RegionBits& bits, size_t count, uint8_t* lock, uint8_t* canvas, uint32_t paint) {
    auto paintRun = [&](size_t first, size_t n) { CanvasPixels::StreamPixels(canvas + first * 4, n, paint); };
    size_t runStart = 0, runLength = 0;
    for (size_t w = 0; w < bits.WordCount(); ++w) {
        const uint64_t found = bits.FoundWord(w);
        const size_t first = w * 64;
        if (first + 64 <= count)
            CanvasPixels::WriteLockFlags64(found, lock + first * 4);
        else
            for (size_t i = first; i < count; ++i)
                CanvasPixels::Store(lock + i * 4, CanvasPixels::FirstByteOnly((found >> (i - first)) & 1));
        for (size_t at = 0; canvas != nullptr && at < 64 && (found >> at) != 0;) {
            at += static_cast<size_t>(std::countr_zero(found >> at));
            const size_t ones = static_cast<size_t>(std::countr_one(found >> at));
            if (runStart + runLength == first + at) {
                runLength += ones;
            } else {
                if (runLength > 0) paintRun(runStart, runLength);
                runStart = first + at, runLength = ones;
            }
            at += ones;
        }
    }
    if (runLength > 0) paintRun(runStart, runLength);
    CanvasPixels::StreamFence();
}

// Counts the qualifying pixels from pixel `index` on, at most `limit`, for a test of a pixel's
// colour alone: a pixel of the colour of the last one that qualified qualifies too, so runs of
// one colour are counted four pixels at a time.
template <class Test>
struct ColourRun {
    const uint8_t* region;
    Test test;

    int operator()(size_t index, int limit) const {
        const uint8_t* p = region + index * 4;
        int n = 0;
        while (n < limit && test(p + static_cast<size_t>(n) * 4)) {
            const uint8_t* first = p + static_cast<size_t>(n) * 4;
            n += static_cast<int>(CanvasPixels::SameColourRun(first, CanvasPixels::Load(first), static_cast<size_t>(limit - n)));
        }
        return n;
    }
};

// The start of a fill: its pixel clamped onto the canvas and the colour there (canvas or
// mask), or nothing when there is no canvas (or no mask of the canvas size) to fill.
struct Start {
    int x = 0, y = 0;
    const uint8_t* region = nullptr;  // canvas or mask bytes
    uint8_t color[4] = {0, 0, 0, 0};
    uint8_t paint[4] = {0, 0, 0, 0};

    bool Equals(const uint8_t* other) const { return std::equal(color, color + 4, other); }
    bool IsBlack() const { return CanvasPixels::IsBlack(color); }
    bool IsPaintColor() const { return Equals(paint); }
};

bool FindStart(PaintEngine& e, int x, int y, Source source, Start& start) {
    size_t bytes = static_cast<size_t>(std::max(e.texWidth, 0)) * std::max(e.texHeight, 0) * 4;
    if (bytes == 0 || e.pixels.size() < bytes) return false;
    if (source == Source::Mask && e.maskPixels.size() < bytes) {
        engine::Log::Warning("PAINT: the mask image does not cover the canvas; nothing filled");
        return false;
    }
    start.x = std::clamp(x, 0, e.texWidth - 1);
    start.y = std::clamp(y, 0, e.texHeight - 1);
    start.region = source == Source::Mask ? e.maskPixels.data() : e.pixels.data();
    std::copy_n(start.region + (static_cast<size_t>(start.y) * e.texWidth + start.x) * 4, 4, start.color);
    const engine::Color32 p = e.paintColor;
    start.paint[0] = p.r, start.paint[1] = p.g, start.paint[2] = p.b, start.paint[3] = p.a;
    return true;
}

// Finds the region and writes it. The fills without visited marks search the pixels directly
// (painting takes a pixel out of their region). The others first sort every pixel into bits, search
// in the bits alone, and at the end write `lockMaskPixels` whole and paint the region in one pass in
// canvas order.
template <Writes kWrites, class Test>
void FillRegion(PaintEngine& e, const Start& start, Test qualifiesColor) {
    const size_t count = static_cast<size_t>(e.texWidth) * e.texHeight;
    const uint8_t* region = start.region;
    uint8_t* canvas = e.pixels.data();
    const uint32_t paint = CanvasPixels::Pack(e.paintColor);
    CanvasMemory::PreferLargePages(region, count * 4);
    CanvasMemory::PreferLargePages(canvas, count * 4);
    auto paintRun = [&](size_t first, int n) { CanvasPixels::FillPixels(canvas + first * 4, static_cast<size_t>(n), paint); };
    if (kWrites == Writes::Paint) {
        auto qualifies = [&](size_t i) { return qualifiesColor(region + i * 4); };
        FillFromStart(e.texWidth, e.texHeight, start.x, start.y, qualifies, paintRun, ColourRun<Test>{region, qualifiesColor});
        return;
    }
    // Kept from fill to fill: the live flood-fill mode fills on every frame of a hold.
    static thread_local RegionBits bits;
    bits.Reset(count);
    e.lockMaskPixels.resize(count * 4);
    CanvasMemory::PreferLargePages(e.lockMaskPixels.data(), count * 4);
    ClassifyPixels(region, count, qualifiesColor, bits);
    FillFromStart(
        e.texWidth, e.texHeight, start.x, start.y, [&](size_t i) { return bits.Open(i); },
        [&](size_t first, int n) { bits.Find(first, static_cast<size_t>(n)); },
        [&](size_t i, int limit) { return static_cast<int>(bits.OpenRun(i, static_cast<size_t>(limit))); });
    WriteRegion(bits, count, e.lockMaskPixels.data(), kWrites == Writes::PaintAndLock ? canvas : nullptr, paint);
}

// Logs the fill's message, finds its start and, unless a start test stops it, fills the region
// of the test that `makeTest` builds for that start.
template <Writes kWrites, class Stops, class MakeTest>
void RunFill(PaintEngine& e, int x, int y, const char* message, Source source, Stops stops, MakeTest makeTest) {
    engine::Log::Info(message);
    Start s;
    if (!FindStart(e, x, y, source, s) || stops(s)) return;
    FillRegion<kWrites>(e, s, makeTest(s));
}

// Start tests.
auto StopsOnBlack(const PaintEngine& e) {
    return [&e](const Start& s) { return s.IsBlack() && !e.canDrawOnBlack; };
}
auto StopsOnBlackOrPaintColor(const PaintEngine& e) {
    return [&e](const Start& s) { return (s.IsBlack() && !e.canDrawOnBlack) || s.IsPaintColor(); };
}

// Region tests.
auto SameColor() {
    return [](const Start& s) {
        uint32_t startColor = CanvasPixels::Load(s.color);
        return [startColor](const uint8_t* p) { return CanvasPixels::Load(p) == startColor; };
    };
}
auto NearStart(const PaintEngine& e) {
    return [&e](const Start& s) {
        return RuleTest{MakeRule([&](int c, uint8_t v) { return e.CompareThreshold(v, s.color[c]); })};
    };
}
// Each channel equal to the start's, or to the paint colour's.
auto StartOrPaint() {
    return [](const Start& s) {
        return RuleTest{MakeRule([&](int c, uint8_t v) { return v == s.color[c] || v == s.paint[c]; })};
    };
}

}  // namespace

void FloodFillTools::FloodFill(int x, int y, PaintEngine& paintEngine) {
    RunFill<Writes::Paint>(paintEngine, x, y, "FloodFill", Source::Canvas, StopsOnBlackOrPaintColor(paintEngine),
                           SameColor());
}

void FloodFillTools::FloodFillWithTreshold(int x, int y, PaintEngine& paintEngine) {
    RunFill<Writes::PaintAndLock>(paintEngine, x, y, "FloodFillWithThreshold", Source::Canvas,
                                  StopsOnBlackOrPaintColor(paintEngine), NearStart(paintEngine));
}

void FloodFillTools::FloodFillMaskOnly(int x, int y, PaintEngine& paintEngine) {
    auto stops = [&](const Start& s) { return s.color[3] == 0 && !paintEngine.canDrawOnBlack; };
    RunFill<Writes::PaintAndLock>(paintEngine, x, y, "FloodFillMaskOnly", Source::Mask, stops, SameColor());
}

void FloodFillTools::FloodFillMaskOnlyWithThreshold(int x, int y, PaintEngine& paintEngine) {
    auto stops = [&](const Start& s) { return (s.color[3] != 0 && !paintEngine.canDrawOnBlack) || s.IsPaintColor(); };
    RunFill<Writes::PaintAndLock>(paintEngine, x, y, "FloodFillMaskOnlyWithThreshold", Source::Mask, stops,
                                  NearStart(paintEngine));
}

void FloodFillTools::FloodFillAutoMaskWithThreshold(int x, int y, PaintEngine& paintEngine) {
    auto stops = [&](const Start& s) {
        return (s.IsBlack() && !paintEngine.canDrawOnBlack) ||
               (s.IsPaintColor() && paintEngine.brushMode != BrushProperties::Pattern);
    };
    // Dark pixels (R, G and B all below the threshold) are walls; so are pixels already painted.
    auto lightAndUnpainted = [t = paintEngine.paintThreshold](const Start& s) {
        return [t, pr = s.paint[0], pg = s.paint[1], pb = s.paint[2]](const uint8_t* p) {
            bool light = p[0] >= t || p[1] >= t || p[2] >= t;
            bool painted = p[0] == pr && p[1] == pg && p[2] == pb;
            return light && !painted;
        };
    };
    RunFill<Writes::Paint>(paintEngine, x, y, "FloodFill", Source::Canvas, stops, lightAndUnpainted);
}

void FloodFillTools::LockAreaFill(int x, int y, PaintEngine& paintEngine) {
    RunFill<Writes::Lock>(paintEngine, x, y, "LockAreaFill", Source::Canvas, StopsOnBlack(paintEngine), StartOrPaint());
}

void FloodFillTools::LockAreaFillMaskOnly(int x, int y, PaintEngine& paintEngine) {
    RunFill<Writes::Lock>(paintEngine, x, y, "LockAreaFillMaskOnly", Source::Mask, StopsOnBlack(paintEngine),
                          StartOrPaint());
}

void FloodFillTools::LockMaskFillWithThreshold(int x, int y, PaintEngine& paintEngine) {
    auto nearStartOrPaint = [&](const Start& s) {
        return RuleTest{MakeRule([&](int c, uint8_t v) {
            return paintEngine.CompareThreshold(v, s.color[c]) || paintEngine.CompareThreshold(v, s.paint[c]);
        })};
    };
    RunFill<Writes::Lock>(paintEngine, x, y, "LockMaskFillWithTreshold", Source::Canvas, StopsOnBlack(paintEngine),
                          nearStartOrPaint);
}

void FloodFillTools::LockAreaFillWithThresholdMaskOnly(int x, int y, PaintEngine& paintEngine) {
    RunFill<Writes::Lock>(paintEngine, x, y, "LockAreaFillWithThresholdMaskOnly", Source::Mask,
                          StopsOnBlack(paintEngine), NearStart(paintEngine));
}

}  // namespace Painting::Tools
