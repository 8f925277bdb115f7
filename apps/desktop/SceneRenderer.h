#pragma once
#include <array>
#include <filesystem>

#include "apps/desktop/ArtCache.h"
#include "apps/desktop/EngineTextures.h"
#include "apps/desktop/TextCache.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

struct SDL_Renderer;
struct SDL_Texture;
namespace engine {
class GameObject;
class Graphic;
class Image;
class MeshRenderer;
class ParticleSystem;
class RawImage;
class Text;
}  // namespace engine

// Draws the running scene into the 9:16 frame of the screen (engine::Screen: the caller sets it to
// the drawable size), with bars around it: every active object in hierarchy order (parents
// before children, later siblings on top) with its pictures, texts, meshes and particle bursts,
// seen through the main camera.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer& renderer, const std::filesystem::path& contentDirectory);

    void Draw();

private:
    // Four corners in drawable pixels (bottom-left, top-left, top-right, bottom-right, as a UI
    // rectangle lists them) with their texture coordinates; the default suits the art's textures.
    struct Quad {
        std::array<engine::Vec2, 4> corners;
        std::array<engine::Vec2, 4> uv{engine::Vec2{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    };
    // A UI graphic's rectangle in drawable pixels.
    Quad RectangleOf(engine::Graphic& graphic) const;

    // A scene just loaded: every picture in it, shown or not yet, rasterized at the size it has now,
    // so none waits for the frame it first appears in.
    void PreparePictures();
    void DrawObject(engine::GameObject& object);
    void DrawImage(engine::Image& image);
    void DrawRawImage(engine::RawImage& image);
    void DrawText(engine::Text& text);
    void DrawMesh(const engine::MeshRenderer& renderer);
    void DrawParticles(const engine::ParticleSystem& particles);
    void DrawQuad(SDL_Texture* texture, const Quad& quad, engine::Color color);
    // A world point as a drawable pixel (top-left origin).
    engine::Vec2 ToPixels(engine::Vec3 world) const;
    float PixelsPerWorldUnit() const;

    SDL_Renderer& renderer_;
    ArtCache art_;
    EngineTextures textures_;
    TextCache texts_;
    size_t scenesPrepared_ = 0;
};
