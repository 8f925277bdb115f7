#pragma once
#include <filesystem>
#include <vector>

#include "engine/assets/Color32.h"

// A drawn frame read back from the renderer: rows from the top, left to right.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<engine::Color32> pixels;

    engine::Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Writes a PNG; false, with the reason in `error`, when it cannot.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;
};
