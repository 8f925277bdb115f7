/*
 * Gives paint tests a small RGBA canvas they can fill, change pixel by pixel and count, without
 * running frames. SetUp has to run first, since it creates the engine whose texWidth, texHeight
 * and pixels the helpers share. MakeCanvas stores the size before it writes, because Set works out
 * its byte offset from texWidth. LockAll sizes the lock mask from the pixels, so it belongs after
 * MakeCanvas.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/assets/Color32.h"
#include "engine/base/Log.h"
#include "game/paint/PaintEngine.h"
#include "tests/support/EngineTest.h"

namespace paint_tests {

using engine::Color32;

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// A paint engine on an object of its own with a bare canvas of the given size, for the tools
// that only read and write the engine's fields.
class CanvasFixture : public testing_support::EngineTest {
protected:
    Painting::PaintEngine& paint() { return *engine_; }

    void SetUp() override {
        EngineTest::SetUp();
        engine_ = &Make("Canvas").AddComponent<Painting::PaintEngine>();
    }

    void MakeCanvas(int width, int height, Color32 fill = kWhite) {
        paint().texWidth = width;
        paint().texHeight = height;
        paint().pixels.assign(static_cast<size_t>(width) * height * 4, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) Set(x, y, fill);
    }
    static void SetIn(std::vector<uint8_t>& buffer, int width, int x, int y, Color32 c) {
        // Rows follow one another, four bytes a pixel: on a canvas 16 wide, (1, 2) starts at byte
        // (2 * 16 + 1) * 4 = 132. The coordinates are not range-checked.
        size_t i = (static_cast<size_t>(y) * width + x) * 4;
        buffer[i] = c.r, buffer[i + 1] = c.g, buffer[i + 2] = c.b, buffer[i + 3] = c.a;
    }
    void Set(int x, int y, Color32 c) { SetIn(paint().pixels, paint().texWidth, x, y, c); }
    Color32 At(int x, int y) const {
        const auto& p = engine_->pixels;
        size_t i = (static_cast<size_t>(y) * engine_->texWidth + x) * 4;
        return {p[i], p[i + 1], p[i + 2], p[i + 3]};
    }
    // Pixels that differ from `background`.
    int CountNot(Color32 background) const {
        int count = 0;
        for (int y = 0; y < engine_->texHeight; ++y)
            for (int x = 0; x < engine_->texWidth; ++x) count += At(x, y) == background ? 0 : 1;
        return count;
    }
    void LockAll(uint8_t value) { paint().lockMaskPixels.assign(paint().pixels.size(), value); }
    // Counts whole lines equal to the text; a line that merely contains it adds nothing.
    static int CountLogged(const std::string& text) {
        int count = 0;
        for (const auto& line : engine::Log::Captured()) count += line.text == text ? 1 : 0;
        return count;
    }

private:
    Painting::PaintEngine* engine_ = nullptr;
};

}  // namespace paint_tests
