#pragma once
#include <array>
#include <filesystem>

#include "apps/DrawList.h"
#include "apps/desktop/ArtCache.h"
#include "apps/desktop/EngineTextures.h"
#include "apps/desktop/TextCache.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

struct SDL_Renderer;
struct SDL_Texture;

// Draws the frame's draw list (the running scene's pictures, texts, meshes and particle bursts in
// the 9:16 frame of the screen, seen through the main camera) with SDL, bars around the frame.
// The caller sets engine::Screen to the drawable size.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer& renderer, const std::filesystem::path& contentDirectory);

    void Draw();

private:
    using Corners = std::array<engine::Vec2, 4>;

    // A scene just loaded: every picture in it, shown or not yet, rasterized at the size it has now,
    // so none waits for the frame it first appears in.
    void PreparePictures();
    void DrawItemOnce(const DrawItem& item);
    void DrawText(const DrawItem& item);
    // Corners in drawable pixels (bottom-left, top-left, top-right, bottom-right) with their
    // texture coordinates; no texture: a plain coloured quad.
    void DrawQuad(SDL_Texture* texture, const Corners& corners, const Corners& uv, engine::Color color);

    DrawList list_;
    SDL_Renderer& renderer_;
    ArtCache art_;
    EngineTextures textures_;
    TextCache texts_;
    size_t scenesPrepared_ = 0;
};
