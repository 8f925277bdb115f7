#include "apps/desktop/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/ArtLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneError.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"

namespace {

SDL_Vertex Vertex(engine::Vec2 pixel, engine::Vec2 uv, SDL_Color color) {
    return SDL_Vertex{SDL_FPoint{pixel.x, pixel.y}, color, SDL_FPoint{uv.x, uv.y}};
}

SDL_Color ToSdl(engine::Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The part of a texture that texture coordinates (in a quad's corner order) show.
ArtCache::Part PartOf(const std::array<engine::Vec2, 4>& uv) {
    const auto [left, right] = std::minmax(uv[0].x, uv[3].x);
    const auto [top, bottom] = std::minmax(uv[0].y, uv[1].y);
    return {left, top, right, bottom};
}

// Pictures are drawn at least at their own size on the reference canvas, for those that pop up from nothing.
float PixelsPerCanvasUnit() {
    constexpr float kCanvasHeight = 1920;
    return engine::Screen::frameRect().height / kCanvasHeight;
}

// Every text in a scene document that names a picture of the art folder, in the document's order.
void CollectPictureNames(const nlohmann::json& value, const std::filesystem::path& artDirectory,
                         std::set<std::string>& seen, std::vector<std::string>& names) {
    if (value.is_structured()) {
        for (const auto& element : value) CollectPictureNames(element, artDirectory, seen, names);
        return;
    }
    if (!value.is_string()) return;
    const auto& text = value.get_ref<const std::string&>();
    if (text.empty() || seen.count(text) || text.find('/') != std::string::npos) return;
    seen.insert(text);
    if (std::filesystem::is_regular_file(artDirectory / (text + ".svg"))) names.push_back(text);
}

// The pictures the scenes of the build list name, scene by scene in the list's order. A scene file
// that cannot be read is passed by: loading it reports what is wrong with it.
std::vector<std::string> PicturesOfScenes(engine::Engine& engine) {
    std::set<std::string> seen;
    std::vector<std::string> names;
    const auto artDirectory = engine.contentDirectory() / "art";
    for (const std::string& scene : engine.buildList()) {
        try {
            CollectPictureNames(*engine.SceneDocument(scene), artDirectory, seen, names);
        } catch (const engine::SceneError&) {
        }
    }
    return names;
}

// Drawable pixels have their origin at the top-left, screen points at the bottom-left.
float FlipY(float y) { return static_cast<float>(engine::Screen::height()) - y; }

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer& renderer, const std::filesystem::path& contentDirectory)
    : renderer_(renderer), art_(renderer, contentDirectory / "art"), textures_(renderer), texts_(renderer, DENTIST_FONT_FILE) {}

void SceneRenderer::PrepareScenePicturesAhead() {
    const float pixelsPerCanvasUnit = PixelsPerCanvasUnit();
    for (const std::string& name : PicturesOfScenes(engine::Engine::Current()))
        if (const auto native = engine::ArtLibrary::NativeSize(name))
            art_.PrepareAhead(name, native->x * pixelsPerCanvasUnit, native->y * pixelsPerCanvasUnit);
}

void SceneRenderer::PreparePictures() {
    const float pixelsPerCanvasUnit = PixelsPerCanvasUnit();
    for (engine::GameObject* root : engine::Engine::Current().RootObjects())
        for (engine::GameObject* object : root->Subtree())
            for (engine::Image* image : object->GetComponents<engine::Image>()) {
                if (image->runtimeSprite || image->sprite.empty()) continue;
                const auto corners = list_.Rectangle(*image).corners;
                const auto native = engine::ArtLibrary::NativeSize(image->sprite).value_or(engine::Vec2{});
                art_.Prepare(image->sprite, std::max(engine::Vec2::Distance(corners[0], corners[3]), native.x * pixelsPerCanvasUnit),
                         std::max(engine::Vec2::Distance(corners[0], corners[1]), native.y * pixelsPerCanvasUnit));
            }
}

void SceneRenderer::Draw() {
    if (!std::exchange(aheadQueued_, true)) PrepareScenePicturesAhead();
    if (const size_t loaded = engine::Engine::Current().loadedScenes().size(); loaded != scenesPrepared_) {
        scenesPrepared_ = loaded;
        PreparePictures();
    }
    art_.StartFrame(engine::Time::frameCount());
    const engine::Rect frame = engine::Screen::frameRect();
    const SDL_Rect clip{static_cast<int>(std::lround(frame.x)), static_cast<int>(std::lround(FlipY(frame.y + frame.height))),
                        static_cast<int>(std::lround(frame.width)), static_cast<int>(std::lround(frame.height))};
    // Black bars beside or above the frame; a frame that fills the screen leaves none.
    if (clip.x > 0 || clip.y > 0 || clip.w < engine::Screen::width() || clip.h < engine::Screen::height()) {
        SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
        SDL_RenderClear(&renderer_);
    }
    SDL_RenderSetClipRect(&renderer_, &clip);
    // The white ground is opaque: filled without blending, the same pixels, at a fraction of the cost.
    SDL_SetRenderDrawColor(&renderer_, 255, 255, 255, 255);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(&renderer_, &clip);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawItem& item : list_.Build()) DrawItemOnce(item);
    SDL_RenderSetClipRect(&renderer_, nullptr);
    art_.EndFrame();
    texts_.EndFrame();
    textures_.Prune();
}

void SceneRenderer::DrawItemOnce(const DrawItem& item) {
    switch (item.kind) {
        case DrawItem::Kind::Plain:
            DrawQuad(nullptr, item.corners, item.uv, item.color);
            break;
        case DrawItem::Kind::Picture:
            DrawPicture(item);
            break;
        case DrawItem::Kind::Texture:
            if (SDL_Texture* texture = textures_.Get(item.texture)) DrawQuad(texture, item.corners, item.uv, item.color);
            break;
        case DrawItem::Kind::Text:
            DrawText(item);
            break;
    }
}

void SceneRenderer::DrawText(const DrawItem& item) {
    const engine::Vec2 across = item.corners[3] - item.corners[0];
    const engine::Vec2 up = item.corners[1] - item.corners[0];
    const float boxWidth = across.Length(), boxHeight = up.Length();
    if (boxWidth < 1 || boxHeight < 1) return;
    const auto rendered = texts_.Get(item.name, static_cast<int>(std::lround(item.fontPixels)), static_cast<int>(boxWidth));
    if (!rendered.texture) return;
    // Centred in the rectangle, turned with it.
    const engine::Vec2 centre = item.corners[0] + across * 0.5f + up * 0.5f;
    const engine::Vec2 halfAcross = across * (static_cast<float>(rendered.width) / boxWidth / 2);
    const engine::Vec2 halfUp = up * (static_cast<float>(rendered.height) / boxHeight / 2);
    DrawQuad(rendered.texture,
             {centre - halfAcross - halfUp, centre - halfAcross + halfUp, centre + halfAcross + halfUp, centre + halfAcross - halfUp},
             DrawItem{}.uv, item.color);
}

void SceneRenderer::DrawQuad(SDL_Texture* texture, const Corners& corners, const Corners& uv, engine::Color color) {
    const SDL_Color tint = ToSdl(color);
    if (tint.a == 0) return;
    if (!texture) {
        std::array<SDL_Vertex, 4> vertices;
        for (size_t i = 0; i < 4; ++i) vertices[i] = Vertex(corners[i], {}, tint);
        static constexpr int kTwoTriangles[] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(&renderer_, nullptr, vertices.data(), 4, kTwoTriangles, 6);
        return;
    }
    const auto placement = Place(corners, uv);
    if (!placement) return;
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    const SDL_Rect source = PartOf(uv).In(textureWidth, textureHeight);
    Copy(*texture, &source, *placement, tint);
}

// The picture comes stretched to the whole pixels SDL fills for the placement (it cuts each of
// the rectangle's numbers to a whole one), so SDL only blends it. Upright, the copy carries any
// mirroring and a picture of one colour is filled as a rectangle.
void SceneRenderer::DrawPicture(const DrawItem& item) {
    const SDL_Color tint = ToSdl(item.color);
    if (tint.a == 0) return;
    auto placement = Place(item.corners, item.uv);
    if (!placement) return;
    const bool upright = TurnUpright(*placement);
    const int pixelsWide = static_cast<int>(placement->width), pixelsHigh = static_cast<int>(placement->height);
    placement->x = static_cast<float>(static_cast<int>(placement->x));
    placement->y = static_cast<float>(static_cast<int>(placement->y));
    placement->width = static_cast<float>(pixelsWide);
    placement->height = static_cast<float>(pixelsHigh);
    if (upright)
        if (const auto colour = art_.PlainColour(item.name, item.pictureSize.x, item.pictureSize.y)) {
            FillPlain(*colour, tint, *placement);
            return;
        }
    const ArtCache::Drawing drawing = art_.Drawn(item.name, item.pictureSize.x, item.pictureSize.y, PartOf(item.uv), pixelsWide,
                                                 pixelsHigh, upright ? placement->flip : SDL_FLIP_NONE);
    if (!drawing.texture) return;
    placement->flip ^= drawing.flip;
    Copy(*drawing.texture, drawing.source ? &*drawing.source : nullptr, *placement, tint, drawing.opaque);
}

// SDL blends a tinted picture by multiplying the tint into each pixel, then blending it with the
// same integer steps its rectangle fill takes: the same pixels, without a copy to read (an
// untinted copy goes through a faster blend of SDL's, which may round a unit differently).
void SceneRenderer::FillPlain(SDL_Color colour, SDL_Color tint, const Placement& placement) {
    auto times = [](Uint8 value, Uint8 by) { return static_cast<Uint8>(value * by / 255); };
    SDL_SetRenderDrawColor(&renderer_, times(colour.r, tint.r), times(colour.g, tint.g), times(colour.b, tint.b),
                           times(colour.a, tint.a));
    const SDL_FRect rectangle{placement.x, placement.y, placement.width, placement.height};
    SDL_RenderFillRectF(&renderer_, &rectangle);
}

// Turned half round is mirrored both ways. A turn that moves no corner by a tenth of a pixel
// (single-precision transforms leave such turns) is no turn: SDL would resample the whole picture
// for it.
bool SceneRenderer::TurnUpright(Placement& placement) {
    constexpr double kUnseenShift = 0.1;
    const double halfTurn = std::abs(std::abs(placement.degrees) - 180);
    const double cornerShift = std::min(std::abs(placement.degrees), halfTurn) * std::numbers::pi / 180 *
                               std::hypot(placement.width, placement.height) / 2;
    if (cornerShift >= kUnseenShift) return false;
    if (halfTurn < 90) placement.flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    placement.degrees = 0;
    return true;
}

std::optional<SceneRenderer::Placement> SceneRenderer::Place(const Corners& corners, const Corners& uv) {
    const engine::Vec2 across = corners[3] - corners[0];
    const engine::Vec2 up = corners[1] - corners[0];
    const float width = across.Length(), height = up.Length();
    if (width < 0.5f || height < 0.5f) return std::nullopt;
    const engine::Vec2 centre = corners[0] + across * 0.5f + up * 0.5f;
    const bool mirrored = across.x * up.y - across.y * up.x > 0;  // "up" turned to the right of "across"
    int flip = uv[3].x < uv[0].x ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if ((uv[1].y > uv[0].y) != mirrored) flip |= SDL_FLIP_VERTICAL;
    return Placement{centre.x - width / 2, centre.y - height / 2, width, height, width / 2, height / 2,
                     std::atan2(across.y, across.x) * 180 / std::numbers::pi,  // clockwise, y is down
                     flip};
}

// Through the renderer's copy rather than its triangles: SDL's software renderer (the
// screenshots') samples large textures on triangles wrongly and can crash on them. An upright
// quad takes the plain copy, which blends without the turning copy SDL makes first.
void SceneRenderer::Copy(SDL_Texture& texture, const SDL_Rect* source, const Placement& placement, SDL_Color tint,
                         bool opaque) {
    const SDL_FRect target{placement.x, placement.y, placement.width, placement.height};
    const SDL_FPoint centre{placement.centreX, placement.centreY};
    SDL_SetTextureColorMod(&texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(&texture, tint.a);
    const bool upright = placement.degrees == 0 && placement.flip == SDL_FLIP_NONE;
    // A turned copy has transparent corners around it, so it always blends; a tinted one blends too,
    // as SDL rounds a tint differently when it copies than when it blends.
    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    SDL_SetTextureBlendMode(&texture, opaque && upright && untinted ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (upright)
        SDL_RenderCopyF(&renderer_, &texture, source, &target);
    else
        SDL_RenderCopyExF(&renderer_, &texture, source, &target, placement.degrees, &centre,
                          static_cast<SDL_RendererFlip>(placement.flip));
}
