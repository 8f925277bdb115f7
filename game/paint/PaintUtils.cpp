/*
 * Builds new textures from existing ones or from a plain colour and leaves the sources unchanged.
 * Most functions read the source into a flat colour array, compute a second array of the result,
 * and pass it to Made, which creates and fills the texture. ReadUnreadableTexture instead copies
 * through CopyGraphicsFrom and never asks the source for its pixels.
 */
#include "game/paint/PaintUtils.h"

#include <cmath>
#include <vector>

#include "engine/base/Log.h"

namespace Painting {
namespace {

using engine::Color;
using engine::Texture2D;
using engine::TextureFormat;

constexpr float kPi = 3.1415927f;

float Radians(float degrees) { return degrees / 180.0f * kPi; }

// `colors` should hold width * height entries in the order GetPixels returns them. Without
// `pointFiltering` the texture keeps the filter mode it was constructed with.
PaintUtils::TexturePtr Made(int width, int height, TextureFormat format, bool mipChain, const std::vector<Color>& colors,
                            bool pointFiltering) {
    auto texture = std::make_shared<Texture2D>(width, height, format, mipChain);
    texture->SetPixels(colors);
    texture->Apply();
    if (pointFiltering) texture->filterMode = engine::FilterMode::Point;
    return texture;
}

}  // namespace

PaintUtils::TexturePtr PaintUtils::ConvertSpriteToTexture2D(const engine::Sprite& sr) {
    const auto& source = sr.texture();
    // A sprite without a texture gives an empty 0 by 0 texture, not a null pointer. Otherwise the
    // whole texture is copied, with no cropping.
    if (!source) return std::make_shared<Texture2D>(0, 0, TextureFormat::ARGB32);
    return Made(source->width(), source->height(), TextureFormat::ARGB32, false, source->GetPixels(), false);
}

PaintUtils::TexturePtr PaintUtils::ReadUnreadableTexture(const Texture2D& texture) {
    auto target = std::make_shared<Texture2D>(texture.width(), texture.height(), TextureFormat::RGBA32, true);
    target->CopyGraphicsFrom(texture);
    target->Apply();
    engine::Log::Info("READ DONE!");
    return target;
}

// With rot_y, turns the point (x, y) about the origin by `angle` degrees: at 90, (3, 0) becomes
// about (0, 3).
float PaintUtils::rot_x(float angle, float x, float y) {
    float a = Radians(angle);
    return std::cos(a) * x - std::sin(a) * y;
}

float PaintUtils::rot_y(float angle, float x, float y) {
    float a = Radians(angle);
    return std::sin(a) * x + std::cos(a) * y;
}

// Works backwards: each place in the result is turned to find the one source colour it takes, so
// rounding leaves no holes between pixels. Places whose source falls outside the picture stay
// transparent black.
PaintUtils::TexturePtr PaintUtils::RotateTexture(const Texture2D& tex, float angle) {
    engine::Log::Info("rotating");
    const int w = tex.width(), h = tex.height();
    const std::vector<Color> source = tex.GetPixels();
    std::vector<Color> result(source.size(), Color{0, 0, 0, 0});
    // Both colour arrays are indexed with the first coordinate as the row and w as the row length;
    // indices past the end (non-square textures) are left out.
    auto inRange = [&](int64_t index) { return index >= 0 && static_cast<size_t>(index) < source.size(); };
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            float u = static_cast<float>(y + 1 - w / 2), v = static_cast<float>(x - h / 2);
            int sx = static_cast<int>(static_cast<float>(w / 2) + rot_x(angle, u, v));
            int sy = static_cast<int>(static_cast<float>(h / 2) + rot_y(angle, u, v));
            int64_t to = int64_t{x} * w + y, from = int64_t{sx} * w + sy;
            if (!inRange(to)) continue;
            // Checking the flat index alone is not enough: with w = 4, sx = 1 and sy = -1 give
            // index 3, which is valid but belongs to the neighbouring row.
            if (sx >= 0 && sx < w && sy >= 0 && sy < h && inRange(from)) result[to] = source[from];
        }
    }
    return Made(w, h, tex.format(), true, result, false);
}

PaintUtils::TexturePtr PaintUtils::InvertTextureForMask(const Texture2D& mainTexture) {
    std::vector<Color> colors = mainTexture.GetPixels();
    // Alpha is inverted too, so opaque white turns into fully transparent black.
    for (Color& c : colors) c = {1 - c.r, 1 - c.g, 1 - c.b, 1 - c.a};
    return Made(mainTexture.width(), mainTexture.height(), TextureFormat::RGBA32, false, colors, true);
}

// Mirrors left to right within each row: at a width of 4, column 0 goes to column 3 and column 1
// to column 2.
PaintUtils::TexturePtr PaintUtils::FlippTexture(const Texture2D& original) {
    const int w = original.width(), h = original.height();
    const std::vector<Color> source = original.GetPixels();
    std::vector<Color> mirrored(source.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mirrored[static_cast<size_t>(y) * w + (w - 1 - x)] = source[static_cast<size_t>(y) * w + x];
    return Made(w, h, TextureFormat::RGBA32, true, mirrored, false);
}

// Multiplies by flat index, not by coordinate, so the base must be as wide as the result for their
// rows to line up.
PaintUtils::TexturePtr PaintUtils::CombineColorAndTex(int width, int height, Color c, const Texture2D& baseTexture) {
    const std::vector<Color> base = baseTexture.GetPixels();
    std::vector<Color> colors(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), Color{0, 0, 0, 0});
    // A base texture smaller than the result leaves the rest transparent black.
    for (size_t i = 0; i < colors.size() && i < base.size(); ++i)
        colors[i] = {c.r * base[i].r, c.g * base[i].g, c.b * base[i].b, c.a * base[i].a};
    return Made(width, height, TextureFormat::RGBA32, false, colors, true);
}

PaintUtils::TexturePtr PaintUtils::GenerateColoredTex(int width, int height, Color c) {
    // Clamping at zero keeps a negative size from turning into a huge unsigned count.
    std::vector<Color> colors(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), c);
    return Made(width, height, TextureFormat::RGBA32, false, colors, true);
}

}  // namespace Painting
