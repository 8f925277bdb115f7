#pragma once
#include <array>
#include <filesystem>
#include <optional>

#include "apps/DrawList.h"
#include "apps/desktop/ArtCache.h"
#include "apps/desktop/EngineTextures.h"
#include "apps/desktop/TextCache.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

struct SDL_Color;
struct SDL_Rect;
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
    // so none waits for the frame it first appears in. Most were made on the workers already.
    void PreparePictures();
    // At the start: the pictures every scene of the build list names, at their own size on the
    // reference canvas (the size most are drawn at), queued for the workers in the list's order, so
    // that a scene loaded later finds them made.
    void PrepareScenePicturesAhead();
    // Where a textured quad lands: its unturned rectangle, turned about its centre, mirrored.
    struct Placement {
        float x = 0, y = 0, width = 0, height = 0;  // drawable pixels, top-left origin
        float centreX = 0, centreY = 0;             // turned about, from the top-left corner
        double degrees = 0;                         // clockwise
        int flip = 0;                               // SDL_RendererFlip
    };

    void DrawItemOnce(const DrawItem& item);
    void DrawText(const DrawItem& item);
    void DrawPicture(const DrawItem& item);
    // Corners in drawable pixels (bottom-left, top-left, top-right, bottom-right) with their
    // texture coordinates; no texture: a plain coloured quad.
    void DrawQuad(SDL_Texture* texture, const Corners& corners, const Corners& uv, engine::Color color);
    // Makes an unseen turn or a half turn (with its mirroring) upright; false when the placement stays turned.
    static bool TurnUpright(Placement& placement);
    // A picture of the one colour `colour` over the placement (upright), tinted.
    void FillPlain(SDL_Color colour, SDL_Color tint, const Placement& placement);
    // Nothing for a quad less than half a pixel wide or high.
    static std::optional<Placement> Place(const Corners& corners, const Corners& uv);
    // `source` (the whole texture when null) into the placement, tinted. An opaque texture drawn
    // untinted and upright is copied without blending: blended, it would give the same pixels.
    void Copy(SDL_Texture& texture, const SDL_Rect* source, const Placement& placement, SDL_Color tint, bool opaque = false);

    DrawList list_;
    SDL_Renderer& renderer_;
    ArtCache art_;
    EngineTextures textures_;
    TextCache texts_;
    size_t scenesPrepared_ = 0;
    bool aheadQueued_ = false;
};
