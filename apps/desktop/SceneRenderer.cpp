#include "apps/desktop/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/assets/ArtLibrary.h"
#include "engine/assets/MeshFilter.h"
#include "engine/assets/MeshRenderer.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace {

// Without a main camera the frame shows what a camera of the usual size at the origin would.
constexpr float kDefaultOrthographicSize = 5;

// A burst: particles leave the point on a golden-angle fan at several speeds, slow down, shrink
// and fade out over the play. No random draws, so the game's random sequence is the same with
// and without a window.
constexpr int kParticlesPerBurst = 14;
constexpr float kParticleSize = 0.42f;  // world units, about 80 canvas units
constexpr const char* kDefaultParticle = "particle_sparkle";

SDL_Vertex Vertex(engine::Vec2 pixel, engine::Vec2 uv, SDL_Color color) {
    return SDL_Vertex{SDL_FPoint{pixel.x, pixel.y}, color, SDL_FPoint{uv.x, uv.y}};
}

SDL_Color ToSdl(engine::Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Drawable pixels have their origin at the top-left, screen points at the bottom-left.
float FlipY(float y) { return static_cast<float>(engine::Screen::height()) - y; }

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer& renderer, const std::filesystem::path& contentDirectory)
    : renderer_(renderer), art_(renderer, contentDirectory / "art"), textures_(renderer), texts_(renderer, DENTIST_FONT_FILE) {}

float SceneRenderer::PixelsPerWorldUnit() const {
    const engine::Camera* camera = engine::Camera::main();
    return engine::Screen::frameRect().height / (2 * (camera ? camera->orthographicSize : kDefaultOrthographicSize));
}

engine::Vec2 SceneRenderer::ToPixels(engine::Vec3 world) const {
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vec3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, FlipY(screen.y)};
    }
    const engine::Vec2 centre = engine::Screen::frameRect().center();
    const float scale = PixelsPerWorldUnit();
    return {centre.x + world.x * scale, FlipY(centre.y + world.y * scale)};
}

void SceneRenderer::PreparePictures() {
    // At least at its own size on the reference canvas, for pictures that pop up from nothing.
    constexpr float kCanvasHeight = 1920;
    const float pixelsPerCanvasUnit = engine::Screen::frameRect().height / kCanvasHeight;
    for (engine::GameObject* root : engine::Engine::Current().RootObjects())
        for (engine::GameObject* object : root->Subtree())
            for (engine::Image* image : object->GetComponents<engine::Image>()) {
                if (image->runtimeSprite || image->sprite.empty()) continue;
                const Quad quad = RectangleOf(*image);
                const auto native = engine::ArtLibrary::NativeSize(image->sprite).value_or(engine::Vec2{});
                art_.Get(image->sprite,
                         std::max(engine::Vec2::Distance(quad.corners[0], quad.corners[3]), native.x * pixelsPerCanvasUnit),
                         std::max(engine::Vec2::Distance(quad.corners[0], quad.corners[1]), native.y * pixelsPerCanvasUnit));
            }
}

void SceneRenderer::Draw() {
    if (const size_t loaded = engine::Engine::Current().loadedScenes().size(); loaded != scenesPrepared_) {
        scenesPrepared_ = loaded;
        PreparePictures();
    }
    SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
    SDL_RenderClear(&renderer_);
    const engine::Rect frame = engine::Screen::frameRect();
    const SDL_Rect clip{static_cast<int>(std::lround(frame.x)), static_cast<int>(std::lround(FlipY(frame.y + frame.height))),
                        static_cast<int>(std::lround(frame.width)), static_cast<int>(std::lround(frame.height))};
    SDL_RenderSetClipRect(&renderer_, &clip);
    SDL_SetRenderDrawColor(&renderer_, 255, 255, 255, 255);
    SDL_RenderFillRect(&renderer_, &clip);
    for (engine::GameObject* root : engine::Engine::Current().RootObjects())
        if (root->activeSelf()) DrawObject(*root);
    SDL_RenderSetClipRect(&renderer_, nullptr);
    texts_.EndFrame();
    textures_.Prune();
}

void SceneRenderer::DrawObject(engine::GameObject& object) {
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (auto* image = dynamic_cast<engine::Image*>(component.get()))
            DrawImage(*image);
        else if (auto* raw = dynamic_cast<engine::RawImage*>(component.get()))
            DrawRawImage(*raw);
        else if (auto* text = dynamic_cast<engine::Text*>(component.get()))
            DrawText(*text);
        else if (auto* mesh = dynamic_cast<const engine::MeshRenderer*>(component.get()))
            DrawMesh(*mesh);
        else if (auto* particles = dynamic_cast<const engine::ParticleSystem*>(component.get()))
            DrawParticles(*particles);
    }
    for (size_t i = 0; i < object.childCount(); ++i)
        if (engine::GameObject* child = object.GetChild(i); child->activeSelf()) DrawObject(*child);
}

SceneRenderer::Quad SceneRenderer::RectangleOf(engine::Graphic& graphic) const {
    Quad quad;
    const auto corners = graphic.rectTransform().GetWorldCorners();
    for (size_t i = 0; i < 4; ++i) quad.corners[i] = ToPixels(corners[i]);
    return quad;
}

void SceneRenderer::DrawImage(engine::Image& image) {
    Quad quad = RectangleOf(image);
    SDL_Texture* texture = nullptr;
    if (image.runtimeSprite) {
        const engine::Sprite& sprite = *image.runtimeSprite;
        texture = textures_.Get(sprite.texture());
        if (!texture) return;
        // Engine textures keep their bottom row first: texture coordinates carry over as they are.
        const auto r = sprite.rect();
        const float w = static_cast<float>(sprite.texture()->width()), h = static_cast<float>(sprite.texture()->height());
        quad.uv = {engine::Vec2{r.x / w, r.y / h}, {r.x / w, (r.y + r.height) / h}, {(r.x + r.width) / w, (r.y + r.height) / h},
                   {(r.x + r.width) / w, r.y / h}};
    } else if (!image.sprite.empty()) {
        const float width = engine::Vec2::Distance(quad.corners[0], quad.corners[3]);
        const float height = engine::Vec2::Distance(quad.corners[0], quad.corners[1]);
        texture = art_.Get(image.sprite, width, height);
        if (!texture) return;
    }
    // Filled from the left: the right edge and the picture's right side move in together.
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    if (fill < 1) {
        quad.corners[3] = engine::Vec2::Lerp(quad.corners[0], quad.corners[3], fill);
        quad.corners[2] = engine::Vec2::Lerp(quad.corners[1], quad.corners[2], fill);
        quad.uv[3].x = quad.uv[0].x + (quad.uv[3].x - quad.uv[0].x) * fill;
        quad.uv[2].x = quad.uv[1].x + (quad.uv[2].x - quad.uv[1].x) * fill;
    }
    DrawQuad(texture, quad, image.color);  // no picture at all: a plain coloured rectangle
}

void SceneRenderer::DrawRawImage(engine::RawImage& image) {
    Quad quad = RectangleOf(image);
    SDL_Texture* texture = textures_.Get(image.texture);
    if (texture) quad.uv = {engine::Vec2{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bottom row first, as uploaded
    DrawQuad(texture, quad, image.color);
}

void SceneRenderer::DrawText(engine::Text& text) {
    if (text.text.empty()) return;
    const Quad box = RectangleOf(text);
    const engine::Vec2 across = box.corners[3] - box.corners[0];
    const engine::Vec2 up = box.corners[1] - box.corners[0];
    const float boxWidth = across.Length(), boxHeight = up.Length();
    if (boxWidth < 1 || boxHeight < 1) return;
    const float pixelsPerUnit = boxHeight / std::max(text.rectTransform().rect().height, 1.0f);
    const auto rendered = texts_.Get(text.text, static_cast<int>(std::lround(text.fontSize * pixelsPerUnit)),
                                     static_cast<int>(boxWidth));
    if (!rendered.texture) return;
    // Centred in the rectangle, turned with it.
    const engine::Vec2 centre = box.corners[0] + across * 0.5f + up * 0.5f;
    const engine::Vec2 halfAcross = across * (static_cast<float>(rendered.width) / boxWidth / 2);
    const engine::Vec2 halfUp = up * (static_cast<float>(rendered.height) / boxHeight / 2);
    const Quad quad{{centre - halfAcross - halfUp, centre - halfAcross + halfUp, centre + halfAcross + halfUp,
                     centre + halfAcross - halfUp}};
    DrawQuad(rendered.texture, quad, text.color);
}

void SceneRenderer::DrawMesh(const engine::MeshRenderer& renderer) {
    const auto* filter = renderer.GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh || !filter->sharedMesh->IsValid() || !renderer.material()) return;
    SDL_Texture* texture = textures_.Get(renderer.material()->mainTexture());
    if (!texture) return;
    const engine::Mesh& mesh = *filter->sharedMesh;
    const engine::Transform& transform = renderer.transform();
    if (mesh.vertices.size() == 4) {
        // A quad (the paint canvas): its corners found by their texture coordinates.
        Quad quad;
        for (size_t i = 0; i < 4; ++i) {
            const engine::Vec2 uv = mesh.uv[i];
            const size_t corner = uv.x < 0.5f ? (uv.y < 0.5f ? 0 : 1) : (uv.y < 0.5f ? 3 : 2);
            quad.corners[corner] = ToPixels(transform.TransformPoint(mesh.vertices[i]));
            quad.uv[corner] = uv;  // engine textures keep their bottom row first
        }
        DrawQuad(texture, quad, {});
        return;
    }
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        vertices.push_back(Vertex(ToPixels(transform.TransformPoint(mesh.vertices[i])), mesh.uv[i], ToSdl({})));
    SDL_RenderGeometry(&renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), mesh.triangles.data(),
                       static_cast<int>(mesh.triangles.size()));
}

void SceneRenderer::DrawParticles(const engine::ParticleSystem& particles) {
    if (!particles.isPlaying() || particles.duration <= 0) return;
    const float size = kParticleSize * PixelsPerWorldUnit();
    SDL_Texture* texture = art_.Get(particles.sprite.empty() ? kDefaultParticle : particles.sprite, size, size);
    if (!texture) return;
    const float t = std::fmod(particles.elapsed() / particles.duration, 1.0f);
    const float travelled = 1 - (1 - t) * (1 - t);  // fast at first, slowing down
    const engine::Vec2 centre = ToPixels(particles.playedAt());
    for (int i = 0; i < kParticlesPerBurst; ++i) {
        const float angle = static_cast<float>(i) * 2.39996f;  // the golden angle in radians
        const float speed = 0.45f + 0.55f * static_cast<float>((i * 7) % 5) / 4;
        const engine::Vec2 direction{std::cos(angle), -std::sin(angle)};
        const engine::Vec2 at = centre + direction * (speed * travelled * particles.spread * PixelsPerWorldUnit());
        const float half = size * (1 - 0.5f * t) / 2;
        DrawQuad(texture,
                 Quad{{at + engine::Vec2{-half, half}, at + engine::Vec2{-half, -half}, at + engine::Vec2{half, -half},
                       at + engine::Vec2{half, half}}},
                 engine::Color{1, 1, 1, 1 - t});
    }
}

void SceneRenderer::DrawQuad(SDL_Texture* texture, const Quad& quad, engine::Color color) {
    const SDL_Color tint = ToSdl(color);
    if (tint.a == 0) return;
    if (!texture) {
        std::array<SDL_Vertex, 4> vertices;
        for (size_t i = 0; i < 4; ++i) vertices[i] = Vertex(quad.corners[i], {}, tint);
        static constexpr int kTwoTriangles[] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(&renderer_, nullptr, vertices.data(), 4, kTwoTriangles, 6);
        return;
    }
    // Pictures go through the renderer's copy rather than its triangles: SDL's software renderer
    // (the screenshots') samples large textures on triangles wrongly and can crash on them.
    const engine::Vec2 across = quad.corners[3] - quad.corners[0];
    const engine::Vec2 up = quad.corners[1] - quad.corners[0];
    const float width = across.Length(), height = up.Length();
    if (width < 0.5f || height < 0.5f) return;
    const engine::Vec2 centre = quad.corners[0] + across * 0.5f + up * 0.5f;
    const double degrees = std::atan2(across.y, across.x) * 180 / std::numbers::pi;  // clockwise, y is down
    const bool mirrored = across.x * up.y - across.y * up.x > 0;  // "up" turned to the right of "across"
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    const auto [left, right] = std::minmax(quad.uv[0].x, quad.uv[3].x);
    const auto [top, bottom] = std::minmax(quad.uv[0].y, quad.uv[1].y);
    const SDL_Rect source{static_cast<int>(std::lround(left * textureWidth)), static_cast<int>(std::lround(top * textureHeight)),
                          std::max(1, static_cast<int>(std::lround((right - left) * textureWidth))),
                          std::max(1, static_cast<int>(std::lround((bottom - top) * textureHeight)))};
    const SDL_FRect target{centre.x - width / 2, centre.y - height / 2, width, height};
    int flip = quad.uv[3].x < quad.uv[0].x ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if ((quad.uv[1].y > quad.uv[0].y) != mirrored) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(&renderer_, texture, &source, &target, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}
