// The paint engine's fills, stamps, clearing and set-up, each measured beside a well-known peer or
// baseline on the same buffer: OpenCV's floodFill, cairo filling a circle without antialiasing,
// memset, memcpy of the canvas, the upload of the whole canvas.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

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

void OurFill(benchmark::State& state, const FillPair& pair) {
    PaintEngine& engine = FillEngine();
    for (auto _ : state) {
        state.PauseTiming();
        engine.pixels = Page();
        state.ResumeTiming();
        pair.fill(kSeedX, kSeedY, engine);
        benchmark::ClobberMemory();
    }
}

// OpenCV fills images of one or three channels: the page as RGB.
const cv::Mat& PageRgb() {
    static const cv::Mat rgb = [] {
        cv::Mat rgba(kFillSide, kFillSide, CV_8UC4, const_cast<uint8_t*>(Page().data())), out;
        cv::cvtColor(rgba, out, cv::COLOR_RGBA2RGB);
        return out;
    }();
    return rgb;
}

void OpenCvFill(benchmark::State& state, const FillPair& pair) {
    cv::Mat image = PageRgb().clone();
    cv::Mat mask(kFillSide + 2, kFillSide + 2, CV_8UC1);
    bool range = pair.peer == Peer::Range || pair.peer == Peer::RangeWithMask || pair.peer == Peer::RangeMaskOnly;
    bool withMask = pair.peer != Peer::Exact && pair.peer != Peer::Range;
    bool maskOnly = pair.peer == Peer::ExactMaskOnly || pair.peer == Peer::RangeMaskOnly;
    cv::Scalar diff = cv::Scalar::all(range ? kThreshold : 0);
    int flags = 4 | (1 << 8) | (range ? cv::FLOODFILL_FIXED_RANGE : 0) | (maskOnly ? cv::FLOODFILL_MASK_ONLY : 0);
    cv::Scalar blue(0, 0, 255);
    for (auto _ : state) {
        state.PauseTiming();
        PageRgb().copyTo(image);
        state.ResumeTiming();
        if (withMask) {
            mask.setTo(0);  // our fills clear their lock buffer themselves
            cv::floodFill(image, mask, {kSeedX, kSeedY}, blue, nullptr, diff, diff, flags);
        } else {
            cv::floodFill(image, {kSeedX, kSeedY}, blue, nullptr, diff, diff, flags);
        }
        benchmark::ClobberMemory();
    }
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

void OurCircle(benchmark::State& state, bool additive, bool pattern) {
    PaintEngine& engine = StampEngine(additive);
    for (auto _ : state) {
        if (pattern)
            Painting::Tools::VectorBrushesTools::DrawPatternCircle(256, 256, engine);
        else
            Painting::Tools::VectorBrushesTools::DrawCircle(256, 256, engine);
        benchmark::ClobberMemory();
    }
}

void CairoCircle(benchmark::State& state, bool translucent, bool pattern) {
    std::vector<uint8_t> pixels(size_t(kCanvasSide) * kCanvasSide * 4, 255);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, kCanvasSide,
                                                                   kCanvasSide, kCanvasSide * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    std::vector<uint8_t> tileBytes(16 * 16 * 4, 200);
    cairo_surface_t* tile = cairo_image_surface_create_for_data(tileBytes.data(), CAIRO_FORMAT_ARGB32, 16, 16, 64);
    cairo_pattern_t* tilePattern = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(tilePattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(tilePattern, CAIRO_FILTER_NEAREST);
    for (auto _ : state) {
        cairo_new_path(cr);
        cairo_arc(cr, 256, 256, kRadius, 0, 2 * M_PI);
        if (pattern)
            cairo_set_source(cr, tilePattern);
        else
            cairo_set_source_rgba(cr, 0.8, 0.1, 0.1, translucent ? 0.5 : 1.0);
        cairo_fill(cr);
        cairo_surface_flush(surface);
        benchmark::ClobberMemory();
    }
    cairo_pattern_destroy(tilePattern);
    cairo_surface_destroy(tile);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void OurClear(benchmark::State& state) {
    static PaintEngine engine;
    engine.texWidth = engine.texHeight = kFillSide;
    engine.pixels.assign(size_t(kFillSide) * kFillSide * 4, 0);
    engine.tex = std::make_shared<engine::Texture2D>(kFillSide, kFillSide);
    for (auto _ : state) {
        engine.ClearImage();
        benchmark::ClobberMemory();
    }
}

void Memset(benchmark::State& state) {
    std::vector<uint8_t> bytes(size_t(kFillSide) * kFillSide * 4, 0);
    for (auto _ : state) {
        std::memset(bytes.data(), 255, bytes.size());
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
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

void SetDrawingTexture(benchmark::State& state) {
    PaintEngine& engine = CanvasOnObject();
    engine.SetDrawingTexture(SetUpPicture());
    for (auto _ : state) {
        engine.SetDrawingTexture(SetUpPicture());
        benchmark::ClobberMemory();
    }
}

void MemcpyCanvas(benchmark::State& state) {
    const auto source = SetUpPicture()->GetRawTextureData();
    std::vector<uint8_t> bytes(source.size());
    for (auto _ : state) {
        std::memcpy(bytes.data(), source.data(), source.size());
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
}

// The upload at the end of a frame in which one brush stroke (a circle of radius 50) was painted
// on a 2048 x 2048 canvas, against the upload of the whole canvas.
PaintEngine& UploadEngine() {
    PaintEngine& engine = CanvasOnObject();
    engine.SetDrawingTexture(SetUpPicture());
    engine.brushSize = kRadius;
    engine.useAdditiveColors = false;
    engine.drawMode = Painting::DrawMode::Default;
    engine.brushMode = Painting::BrushProperties::Default;
    return engine;
}

void StrokeUpload(benchmark::State& state) {
    PaintEngine& engine = UploadEngine();
    const engine::Vec2 at{1024, 1024};
    Painting::Tools::VectorBrushesTools::DrawCircle(1024, 1024, engine);
    for (auto _ : state) {
        engine.MarkStrokeChanged(at, at);
        engine.UpdateTexture();
        benchmark::ClobberMemory();
    }
}

void WholeUpload(benchmark::State& state) {
    PaintEngine& engine = UploadEngine();
    for (auto _ : state) {
        engine.tex->LoadRawTextureData(engine.pixels);
        engine.tex->Apply();
        benchmark::ClobberMemory();
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEnabled(false);  // every fill logs its name
    benchmark::Initialize(&argc, argv);
    std::vector<RatioReporter::Pair> pairs;
    for (const FillPair& pair : kFills) {
        std::string ours = std::string("Fill/") + pair.name, peer = std::string("OpenCV/") + pair.name;
        benchmark::RegisterBenchmark(ours.c_str(), OurFill, pair)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(peer.c_str(), OpenCvFill, pair)->Unit(benchmark::kMillisecond)->UseRealTime();
        pairs.push_back({.name = pair.name, .ours = ours, .peer = peer, .goal = 0.6});
    }
    struct Stamp {
        const char* name;
        bool additive, pattern;
    };
    for (Stamp s : {Stamp{"DrawCircle", false, false}, Stamp{"DrawCircleAdditive", true, false},
                    Stamp{"DrawPatternCircle", false, true}}) {
        std::string ours = std::string("Stamp/") + s.name, peer = std::string("Cairo/") + s.name;
        benchmark::RegisterBenchmark(ours.c_str(), OurCircle, s.additive, s.pattern)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(peer.c_str(), CairoCircle, s.additive, s.pattern)->Unit(benchmark::kMicrosecond);
        pairs.push_back({.name = s.name, .ours = ours, .peer = peer, .goal = 0.8});
    }
    benchmark::RegisterBenchmark("Clear/ClearImage", OurClear)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Clear/memset", Memset)->Unit(benchmark::kMillisecond)->UseRealTime();
    pairs.push_back({.name = "ClearImage", .ours = "Clear/ClearImage", .peer = "Clear/memset", .goal = 1.2});

    benchmark::RegisterBenchmark("SetUp/SetDrawingTexture", SetDrawingTexture)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("SetUp/memcpy", MemcpyCanvas)->Unit(benchmark::kMillisecond)->UseRealTime();
    pairs.push_back({.name = "SetDrawingTexture", .ours = "SetUp/SetDrawingTexture", .peer = "SetUp/memcpy", .goal = 4.0});
    benchmark::RegisterBenchmark("Upload/Stroke", StrokeUpload)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("Upload/Whole", WholeUpload)->Unit(benchmark::kMicrosecond)->UseRealTime();
    pairs.push_back({.name = "StrokeUpload", .ours = "Upload/Stroke", .peer = "Upload/Whole", .goal = 0.1});

    benchmark::RegisterBenchmark("Frame/CavityFilling", CavityFillingFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
    pairs.push_back({.name = "CavityFillingFrame", .ours = "Frame/CavityFilling", .goal = 0.1, .budgetSeconds = RatioReporter::kFrameSeconds});

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool met = reporter.PrintRatios(pairs);
    benchmark::Shutdown();
    return met ? 0 : 1;
}
