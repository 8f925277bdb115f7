#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace engine {
class GameObject;
class Graphic;
class Image;
class MeshRenderer;
class ParticleSystem;
class RawImage;
class Text;
class Texture2D;
}  // namespace engine

// What a frame shows, as a back-end draws it: the running scene's active objects in hierarchy
// order (parents before children, later siblings on top) turned into quads in drawable pixels
// (top-left origin) inside the screen's 9:16 frame, seen through the main camera.
struct DrawItem {
    enum class Kind { Plain, Picture, Texture, Text };
    Kind kind = Kind::Plain;
    // Bottom-left, top-left, top-right, bottom-right, as a UI rectangle lists them, with their
    // texture coordinates (top-left origin of the picture or of the texture's uploaded bytes).
    std::array<engine::Vec2, 4> corners;
    std::array<engine::Vec2, 4> uv{engine::Vec2{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    engine::Color color;
    std::string name;  // the picture's art name, or the text
    std::shared_ptr<engine::Texture2D> texture;
    float fontPixels = 0;  // texts: the font size in drawable pixels
    // Pictures: the size in drawable pixels to make the picture at (a part of it may be shown, or
    // the picture shrunk, as a particle fades).
    engine::Vec2 pictureSize;
};

class DrawList {
public:
    // Builds the list of the current frame.
    const std::vector<DrawItem>& Build();
    // A UI graphic's rectangle in drawable pixels, with its colour.
    DrawItem Rectangle(engine::Graphic& graphic) const;

private:
    void AddObject(engine::GameObject& object);
    void AddImage(engine::Image& image);
    void AddRawImage(engine::RawImage& image);
    void AddText(engine::Text& text);
    void AddMesh(const engine::MeshRenderer& renderer);
    void AddParticles(const engine::ParticleSystem& particles);
    engine::Vec2 ToPixels(engine::Vec3 world) const;
    float PixelsPerWorldUnit() const;

    std::vector<DrawItem> items_;
};
