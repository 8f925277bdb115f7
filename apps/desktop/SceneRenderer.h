#pragma once
#include <array>
#include <filesystem>

#include "apps/desktop/ArtCache.h"
#include "apps/desktop/EngineTextures.h"
#include "apps/desktop/TextCache.h"
#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

struct SDL_Renderer;
struct SDL_Texture;
namespace engine {
class GameObject;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

// Draws the running scene into the 9:16 frame of the screen (engine::Screen: the caller sets it to
// the drawable size), with bars around it: every active object in hierarchy order (parents
// before children, later siblings on top) with its pictures, texts, meshes and particle bursts,
// seen through the main camera.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer& renderer, const std::filesystem::path& contentDirectory);

    void Draw();

    // A world point as a drawable pixel (top-left origin).
    engine::Vec2 ToPixels(engine::Vec3 world) const;

private:
    // Four corners (bottom-left, bottom-right, top-right, top-left) with their texture coordinates.
    struct Quad {
        std::array<engine::Vec2, 4> corners;
        std::array<engine::Vec2, 4> uv{engine::Vec2{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    };

    void DrawObject(engine::GameObject& object);
    void DrawMesh(const engine::MeshRenderer& renderer);
    void DrawParticles(const engine::ParticleSystem& particles);
    void DrawQuad(SDL_Texture* texture, const Quad& quad, engine::Color color);
    float PixelsPerWorldUnit() const;

    SDL_Renderer& renderer_;
    ArtCache art_;
    EngineTextures textures_;
    TextCache texts_;
};
