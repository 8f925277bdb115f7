// The paint engine's fills, stamps, clearing and set-up, each measured beside a well-known peer or
// baseline on the same buffer: OpenCV's floodFill, cairo filling a circle without antialiasing,
// memset, memcpy of the canvas, the upload of the whole canvas.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "InterleavedPair.h"
#include "RatioReporter.h"
#include "engine/Engine.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "game/paint/FloodFillTools.h"
#include "game/paint/PaintEngine.h"
#include "game/minigames/MiniGame_TeethFilling.h"
#include "game/paint/VectorBrushesTools.h"

namespace {

using Painting::PaintEngine;
using Painting::Tools::FloodFillTools;

constexpr int kFillSide = 2048;
constexpr int kSeedX = 5, kSeedY = 5;
constexpr uint8_t kThreshold = 40;
constexpr int kCanvasSide = 512;
constexpr int kRadius = 50;

// A colouring page: white with black rings; the seed lies in the big outer region.
std::vector<uint8_t> ColouringPage() {
    std::vector<uint8_t> page(size_t(kFillSide) * kFillSide * 4, 255);
    for (int ring = 0; ring < 12; ++ring) {
        int cx = 200 + (ring % 4) * 500, cy = 300 + (ring / 4) * 650, r = 150;
        for (int y = cy - r - 3; y <= cy + r + 3; ++y)
            for (int x = cx - r - 3; x <= cx + r + 3; ++x) {
                double d = std::hypot(x - cx, y - cy);
                if (d < r - 2 || d > r + 2) continue;
                uint8_t* p = &page[(size_t(y) * kFillSide + x) * 4];
                p[0] = p[1] = p[2] = 0;
            }
    }
    return page;
}

const std::vector<uint8_t>& Page() {
    static const std::vector<uint8_t> page = ColouringPage();
    return page;
}

PaintEngine& FillEngine() {
    static PaintEngine engine;
    engine.texWidth = engine.texHeight = kFillSide;
    engine.paintColor = {0, 0, 255, 255};
    engine.paintThreshold = kThreshold;
    engine.maskPixels = Page();
    return engine;
}

// The peer's way of finding the same region.
enum class Peer { Exact, Range, ExactWithMask, RangeWithMask, ExactMaskOnly, RangeMaskOnly };

struct FillPair {
    const char* name;
    void (*fill)(int, int, PaintEngine&);
    Peer peer;
};

const FillPair kFills[] = {
    {"FloodFill", &FloodFillTools::FloodFill, Peer::Exact},
    {"FloodFillWithTreshold", &FloodFillTools::FloodFillWithTreshold, Peer::RangeWithMask},
    {"FloodFillMaskOnly", &FloodFillTools::FloodFillMaskOnly, Peer::ExactWithMask},
    {"FloodFillMaskOnlyWithThreshold", &FloodFillTools::FloodFillMaskOnlyWithThreshold, Peer::RangeWithMask},
    {"FloodFillAutoMaskWithThreshold", &FloodFillTools::FloodFillAutoMaskWithThreshold, Peer::Range},
    {"LockAreaFill", &FloodFillTools::LockAreaFill, Peer::ExactMaskOnly},
    {"LockAreaFillMaskOnly", &FloodFillTools::LockAreaFillMaskOnly, Peer::ExactMaskOnly},
    {"LockMaskFillWithThreshold", &FloodFillTools::LockMaskFillWithThreshold, Peer::RangeMaskOnly},
    {"LockAreaFillWithThresholdMaskOnly", &FloodFillTools::LockAreaFillWithThresholdMaskOnly, Peer::RangeMaskOnly},
};

// OpenCV fills images of one or three channels: the page as RGB.
const cv::Mat& PageRgb() {
    static const cv::Mat rgb = [] {
        cv::Mat rgba(kFillSide, kFillSide, CV_8UC4, const_cast<uint8_t*>(Page().data())), out;
        cv::cvtColor(rgba, out, cv::COLOR_RGBA2RGB);
        return out;
    }();
    return rgb;
}

// OpenCV's floodFill finding the region a fill of ours finds, on the page as RGB.
class OpenCvFill {
public:
    explicit OpenCvFill(Peer peer)
        : image_(PageRgb().clone()),
          mask_(kFillSide + 2, kFillSide + 2, CV_8UC1),
          withMask_(peer != Peer::Exact && peer != Peer::Range) {
        const bool range = peer == Peer::Range || peer == Peer::RangeWithMask || peer == Peer::RangeMaskOnly;
        const bool maskOnly = peer == Peer::ExactMaskOnly || peer == Peer::RangeMaskOnly;
        diff_ = cv::Scalar::all(range ? kThreshold : 0);
        flags_ = 4 | (1 << 8) | (range ? cv::FLOODFILL_FIXED_RANGE : 0) | (maskOnly ? cv::FLOODFILL_MASK_ONLY : 0);
    }
    void Restore() { PageRgb().copyTo(image_); }
    void Fill() {
        const cv::Scalar blue(0, 0, 255);
        if (withMask_) {
            mask_.setTo(0);  // our fills clear their lock buffer themselves
            cv::floodFill(image_, mask_, {kSeedX, kSeedY}, blue, nullptr, diff_, diff_, flags_);
        } else {
            cv::floodFill(image_, {kSeedX, kSeedY}, blue, nullptr, diff_, diff_, flags_);
        }
    }

private:
    cv::Mat image_, mask_;
    bool withMask_;
    cv::Scalar diff_;
    int flags_ = 0;
};

// Our fill and OpenCV's, each on the page restored before every run.
InterleavedPair::Sides FillSides(const FillPair& pair) {
    PaintEngine& engine = FillEngine();
    auto peer = std::make_shared<OpenCvFill>(pair.peer);
    return {.ours = {.run = [&engine, fill = pair.fill] { fill(kSeedX, kSeedY, engine); },
                     .prepare = [&engine] { engine.pixels = Page(); }},
            .peer = {.run = [peer] { peer->Fill(); }, .prepare = [peer] { peer->Restore(); }}};
}

PaintEngine& StampEngine(bool additive) {
    static PaintEngine engine;
    engine.texWidth = engine.texHeight = kCanvasSide;
    engine.pixels.assign(size_t(kCanvasSide) * kCanvasSide * 4, 255);
    engine.brushSize = kRadius;
    engine.paintColor = {200, 30, 30, 255};
    engine.useAdditiveColors = additive;
    engine.canDrawOnBlack = false;
    engine.customPatternWidth = engine.customPatternHeight = 16;
    engine.patternBrushBytes.assign(16 * 16 * 4, 0);
    for (size_t i = 0; i < engine.patternBrushBytes.size(); ++i) engine.patternBrushBytes[i] = uint8_t(i * 7);
    for (size_t i = 3; i < engine.patternBrushBytes.size(); i += 4) engine.patternBrushBytes[i] = 255;
    return engine;
}

// Cairo filling the circle of radius 50 at (256, 256) on a 512 x 512 surface, antialiasing off:
// opaque, at alpha 0.5 (`OVER`), or with a repeating 16 x 16 tile, nearest filter.
class CairoCircle {
public:
    CairoCircle(bool translucent, bool pattern)
        : pixels_(size_t(kCanvasSide) * kCanvasSide * 4, 255),
          tileBytes_(16 * 16 * 4, 200),
          surface_(cairo_image_surface_create_for_data(pixels_.data(), CAIRO_FORMAT_ARGB32, kCanvasSide, kCanvasSide,
                                                       kCanvasSide * 4)),
          cr_(cairo_create(surface_)),
          tile_(cairo_image_surface_create_for_data(tileBytes_.data(), CAIRO_FORMAT_ARGB32, 16, 16, 64)),
          tilePattern_(cairo_pattern_create_for_surface(tile_)),
          translucent_(translucent),
          pattern_(pattern) {
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
        cairo_pattern_set_extend(tilePattern_, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(tilePattern_, CAIRO_FILTER_NEAREST);
    }
    ~CairoCircle() {
        cairo_pattern_destroy(tilePattern_);
        cairo_surface_destroy(tile_);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    CairoCircle(const CairoCircle&) = delete;
    CairoCircle& operator=(const CairoCircle&) = delete;

    void Fill() {
        cairo_new_path(cr_);
        cairo_arc(cr_, 256, 256, kRadius, 0, 2 * M_PI);
        if (pattern_)
            cairo_set_source(cr_, tilePattern_);
        else
            cairo_set_source_rgba(cr_, 0.8, 0.1, 0.1, translucent_ ? 0.5 : 1.0);
        cairo_fill(cr_);
        cairo_surface_flush(surface_);
    }

private:
    std::vector<uint8_t> pixels_, tileBytes_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    cairo_surface_t* tile_;
    cairo_pattern_t* tilePattern_;
    bool translucent_, pattern_;
};

// Our circle stamped again and again at the same place, and cairo's.
InterleavedPair::Sides CircleSides(bool additive, bool pattern) {
    PaintEngine& engine = StampEngine(additive);
    auto peer = std::make_shared<CairoCircle>(additive, pattern);
    auto ours = [&engine, pattern] {
        if (pattern)
            Painting::Tools::VectorBrushesTools::DrawPatternCircle(256, 256, engine);
        else
            Painting::Tools::VectorBrushesTools::DrawCircle(256, 256, engine);
    };
    return {.ours = {.run = ours}, .peer = {.run = [peer] { peer->Fill(); }}};
}

// Clearing a 2048 x 2048 canvas against a memset of its 16 MiB. Both write the canvas's own bytes:
// two buffers of that size can sit differently in memory (pages, caches), which would put the
// difference of their places into the figure.
InterleavedPair::Sides ClearSides() {
    static PaintEngine engine;
    engine.texWidth = engine.texHeight = kFillSide;
    engine.pixels.assign(size_t(kFillSide) * kFillSide * 4, 0);
    engine.tex = std::make_shared<engine::Texture2D>(kFillSide, kFillSide);
    return {.ours = {.run = [] { engine.ClearImage(); }},
            .peer = {.run = [] {
                std::memset(engine.pixels.data(), 255, engine.pixels.size());
                benchmark::DoNotOptimize(engine.pixels.data());
            }}};
}

// One frame of the cavity filling while the filler is held: the filling circle stamped once on the
// clear 512 x 512 canvas where the filler's tip has moved to, and the canvas uploaded to its texture,
// set up as the mini-game sets it up.
void CavityFillingFrame(benchmark::State& state) {
    static PaintEngine engine;
    const auto canvas = MiniGame_TeethFilling::GenerateColoredTex(kCanvasSide, kCanvasSide, {1, 1, 1, 0});
    engine.texWidth = engine.texHeight = kCanvasSide;
    engine.pixels = PaintEngine::ReadTextureBytes(*canvas);
    engine.tex = std::make_shared<engine::Texture2D>(kCanvasSide, kCanvasSide);
    const auto pattern = MiniGame_TeethFilling::GenerateColoredTex(16, 16, {1, 0.95f, 0.85f, 1});
    engine.SetVectorBrush(Painting::VectorBrush::Circle, MiniGame_TeethFilling::kFillerRadius,
                          MiniGame_TeethFilling::kFillerRadius, {1, 1, 1, 1}, pattern, false, false, false, false);
    int step = 0;
    for (auto _ : state) {
        const int x = 100 + (step * 7) % 312, y = 100 + (step * 3) % 312;
        ++step;
        Painting::Tools::VectorBrushesTools::DrawPatternCircle(x, y, engine);
        const engine::Vec2 at{static_cast<float>(x), static_cast<float>(y)};
        engine.MarkStrokeChanged(at, at);
        engine.UpdateTexture();
        benchmark::ClobberMemory();
    }
}

// Setting a 2048 x 2048 picture up as the canvas (what the cavity filling does with its 512 x 512
// one), against copying the picture's bytes once.
constexpr int kSetUpSide = 2048;

const std::shared_ptr<engine::Texture2D>& SetUpPicture() {
    static const auto picture = [] {
        auto texture = std::make_shared<engine::Texture2D>(kSetUpSide, kSetUpSide);
        texture->LoadRawTextureData(Page());
        return texture;
    }();
    return picture;
}

// A canvas on an object of a running engine, as in a scene (set-up looks for the object's renderer).
PaintEngine& CanvasOnObject() {
    static engine::Engine world;
    static PaintEngine& canvas = engine::GameObject::Create("Canvas").AddComponent<PaintEngine>();
    return canvas;
}

InterleavedPair::Sides SetUpSides() {
    PaintEngine& engine = CanvasOnObject();
    const auto source = SetUpPicture()->GetRawTextureData();
    auto bytes = std::make_shared<std::vector<uint8_t>>(source.size());
    return {.ours = {.run = [&engine] { engine.SetDrawingTexture(SetUpPicture()); }},
            .peer = {.run = [bytes, source] {
                std::memcpy(bytes->data(), source.data(), source.size());
                benchmark::DoNotOptimize(bytes->data());
            }}};
}

// The upload at the end of a frame in which one brush stroke (a circle of radius 50) was painted
// on a 2048 x 2048 canvas, against the upload of the whole canvas.
InterleavedPair::Sides UploadSides() {
    PaintEngine& engine = CanvasOnObject();
    engine.SetDrawingTexture(SetUpPicture());
    engine.brushSize = kRadius;
    engine.useAdditiveColors = false;
    engine.drawMode = Painting::DrawMode::Default;
    engine.brushMode = Painting::BrushProperties::Default;
    Painting::Tools::VectorBrushesTools::DrawCircle(1024, 1024, engine);
    auto stroke = [&engine] {
        const engine::Vec2 at{1024, 1024};
        engine.MarkStrokeChanged(at, at);
        engine.UpdateTexture();
    };
    auto whole = [&engine] {
        engine.tex->LoadRawTextureData(engine.pixels);
        engine.tex->Apply();
    };
    return {.ours = {.run = stroke}, .peer = {.run = whole}};
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEnabled(false);  // every fill logs its name
    benchmark::Initialize(&argc, argv);
    std::vector<RatioReporter::Pair> pairs;
    auto addPair = [&](const std::string& name, double goal, benchmark::TimeUnit unit, InterleavedPair::MakeSides sides) {
        InterleavedPair::Register(name, std::move(sides))->Unit(unit);
        pairs.push_back({.name = name, .ours = InterleavedPair::BenchmarkName(name), .goal = goal,
                         .valueCounter = InterleavedPair::kRatioCounter});
    };
    for (const FillPair& pair : kFills)
        addPair(pair.name, 0.6, benchmark::kMillisecond, [&pair] { return FillSides(pair); });
    struct Stamp {
        const char* name;
        bool additive, pattern;
    };
    for (Stamp s : {Stamp{"DrawCircle", false, false}, Stamp{"DrawCircleAdditive", true, false},
                    Stamp{"DrawPatternCircle", false, true}})
        addPair(s.name, 0.8, benchmark::kMicrosecond, [s] { return CircleSides(s.additive, s.pattern); });
    addPair("ClearImage", 1.2, benchmark::kMillisecond, ClearSides);
    addPair("SetDrawingTexture", 4.0, benchmark::kMillisecond, SetUpSides);
    addPair("StrokeUpload", 0.1, benchmark::kMicrosecond, UploadSides);

    benchmark::RegisterBenchmark("Frame/CavityFilling", CavityFillingFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
    pairs.push_back({.name = "CavityFillingFrame", .ours = "Frame/CavityFilling", .goal = 0.1, .budgetSeconds = RatioReporter::kFrameSeconds});

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool met = reporter.PrintRatios(pairs);
    benchmark::Shutdown();
    return met ? 0 : 1;
}
