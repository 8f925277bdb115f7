#include "apps/desktop/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Screen.h"

namespace {

constexpr float kOrthographicSize = 5;  // half the frame's height in world units

// A burst: particles leave the point on a golden-angle fan at several speeds, slow down, shrink
// and fade out over the play. No random draws, so the game's random sequence is the same with
// and without a window.
constexpr int kParticlesPerBurst = 14;
constexpr float kBurstRadius = 1.3f;       // world units travelled by the fastest particle
constexpr float kParticleSize = 0.42f;     // world units, about 80 canvas units
constexpr const char* kDefaultParticle = "particle_sparkle";

SDL_Vertex Vertex(engine::Vec2 pixel, engine::Vec2 uv, SDL_Color color) {
    return SDL_Vertex{SDL_FPoint{pixel.x, pixel.y}, color, SDL_FPoint{uv.x, uv.y}};
}

SDL_Color ToSdl(engine::Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer& renderer, const std::filesystem::path& contentDirectory)
    : renderer_(renderer), art_(renderer, contentDirectory / "art"), textures_(renderer), texts_(renderer, DENTIST_FONT_FILE) {}

float SceneRenderer::PixelsPerWorldUnit() const { return engine::Screen::frameRect().height / (2 * kOrthographicSize); }

engine::Vec2 SceneRenderer::ToPixels(engine::Vec3 world) const {
    const float scale = PixelsPerWorldUnit();
    const engine::Vec2 centre = engine::Screen::frameRect().center();
    return {centre.x + world.x * scale, static_cast<float>(engine::Screen::height()) - (centre.y + world.y * scale)};
}

void SceneRenderer::Draw() {
    SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
    SDL_RenderClear(&renderer_);
    const engine::Rect frame = engine::Screen::frameRect();
    const SDL_Rect clip{static_cast<int>(std::lround(frame.x)),
                        static_cast<int>(std::lround(engine::Screen::height() - frame.y - frame.height)),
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
        if (auto* mesh = dynamic_cast<const engine::MeshRenderer*>(component.get()))
            DrawMesh(*mesh);
        else if (auto* particles = dynamic_cast<const engine::ParticleSystem*>(component.get()))
            DrawParticles(*particles);
    }
    for (size_t i = 0; i < object.childCount(); ++i)
        if (engine::GameObject* child = object.GetChild(i); child->activeSelf()) DrawObject(*child);
}

void SceneRenderer::DrawMesh(const engine::MeshRenderer& renderer) {
    const auto* filter = renderer.GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh || !filter->sharedMesh->IsValid() || !renderer.material()) return;
    SDL_Texture* texture = textures_.Get(renderer.material()->mainTexture());
    if (!texture) return;
    const engine::Mesh& mesh = *filter->sharedMesh;
    const engine::Transform& transform = renderer.transform();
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
        const engine::Vec2 offset{std::cos(angle), -std::sin(angle)};
        const engine::Vec2 at = centre + offset * (speed * travelled * kBurstRadius * PixelsPerWorldUnit());
        const float half = size * (1 - 0.5f * t) / 2;
        DrawQuad(texture, Quad{{at + engine::Vec2{-half, half}, at + engine::Vec2{half, half},
                                at + engine::Vec2{half, -half}, at + engine::Vec2{-half, -half}}},
                 engine::Color{1, 1, 1, 1 - t});
    }
}

void SceneRenderer::DrawQuad(SDL_Texture* texture, const Quad& quad, engine::Color color) {
    const SDL_Color tint = ToSdl(color);
    if (tint.a == 0) return;
    std::array<SDL_Vertex, 4> vertices;
    for (size_t i = 0; i < 4; ++i) vertices[i] = Vertex(quad.corners[i], quad.uv[i], tint);
    static constexpr int kTwoTriangles[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(&renderer_, texture, vertices.data(), 4, kTwoTriangles, 6);
}
