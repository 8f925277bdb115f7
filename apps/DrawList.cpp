#include "apps/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/animation/ParticleSystem.h"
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

// Drawable pixels have their origin at the top-left, screen points at the bottom-left.
float FlipY(float y) { return static_cast<float>(engine::Screen::height()) - y; }

}  // namespace

const std::vector<DrawItem>& DrawList::Build() {
    items_.clear();
    for (engine::GameObject* root : engine::Engine::Current().RootObjects())
        if (root->activeSelf()) AddObject(*root);
    return items_;
}

float DrawList::PixelsPerWorldUnit() const {
    const engine::Camera* camera = engine::Camera::main();
    return engine::Screen::frameRect().height / (2 * (camera ? camera->orthographicSize : kDefaultOrthographicSize));
}

engine::Vec2 DrawList::ToPixels(engine::Vec3 world) const {
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vec3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, FlipY(screen.y)};
    }
    const engine::Vec2 centre = engine::Screen::frameRect().center();
    const float scale = PixelsPerWorldUnit();
    return {centre.x + world.x * scale, FlipY(centre.y + world.y * scale)};
}

void DrawList::AddObject(engine::GameObject& object) {
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (auto* image = dynamic_cast<engine::Image*>(component.get()))
            AddImage(*image);
        else if (auto* raw = dynamic_cast<engine::RawImage*>(component.get()))
            AddRawImage(*raw);
        else if (auto* text = dynamic_cast<engine::Text*>(component.get()))
            AddText(*text);
        else if (auto* mesh = dynamic_cast<const engine::MeshRenderer*>(component.get()))
            AddMesh(*mesh);
        else if (auto* particles = dynamic_cast<const engine::ParticleSystem*>(component.get()))
            AddParticles(*particles);
    }
    for (size_t i = 0; i < object.childCount(); ++i)
        if (engine::GameObject* child = object.GetChild(i); child->activeSelf()) AddObject(*child);
}

DrawItem DrawList::Rectangle(engine::Graphic& graphic) const {
    DrawItem item;
    const auto corners = graphic.rectTransform().GetWorldCorners();
    for (size_t i = 0; i < 4; ++i) item.corners[i] = ToPixels(corners[i]);
    item.color = graphic.color;
    return item;
}

void DrawList::AddImage(engine::Image& image) {
    DrawItem item = Rectangle(image);  // no picture at all: a plain coloured rectangle
    if (image.runtimeSprite) {
        const engine::Sprite& sprite = *image.runtimeSprite;
        if (!sprite.texture()) return;
        item.kind = DrawItem::Kind::Texture;
        item.texture = sprite.texture();
        // Engine textures keep their bottom row first: texture coordinates carry over as they are.
        const auto r = sprite.rect();
        const float w = static_cast<float>(sprite.texture()->width()), h = static_cast<float>(sprite.texture()->height());
        item.uv = {engine::Vec2{r.x / w, r.y / h}, {r.x / w, (r.y + r.height) / h}, {(r.x + r.width) / w, (r.y + r.height) / h},
                   {(r.x + r.width) / w, r.y / h}};
    } else if (!image.sprite.empty()) {
        item.kind = DrawItem::Kind::Picture;
        item.name = image.sprite;
        item.pictureSize = {engine::Vec2::Distance(item.corners[0], item.corners[3]),
                            engine::Vec2::Distance(item.corners[0], item.corners[1])};
    }
    // Filled from the left: the right edge and the picture's right side move in together.
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    if (fill < 1) {
        item.corners[3] = engine::Vec2::Lerp(item.corners[0], item.corners[3], fill);
        item.corners[2] = engine::Vec2::Lerp(item.corners[1], item.corners[2], fill);
        item.uv[3].x = item.uv[0].x + (item.uv[3].x - item.uv[0].x) * fill;
        item.uv[2].x = item.uv[1].x + (item.uv[2].x - item.uv[1].x) * fill;
    }
    items_.push_back(std::move(item));
}

void DrawList::AddRawImage(engine::RawImage& image) {
    DrawItem item = Rectangle(image);
    if (image.texture) {
        item.kind = DrawItem::Kind::Texture;
        item.texture = image.texture;
        item.uv = {engine::Vec2{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bottom row first, as uploaded
    }
    items_.push_back(std::move(item));
}

void DrawList::AddText(engine::Text& text) {
    if (text.text.empty()) return;
    DrawItem item = Rectangle(text);
    const float boxHeight = engine::Vec2::Distance(item.corners[0], item.corners[1]);
    item.kind = DrawItem::Kind::Text;
    item.name = text.text;
    item.fontPixels = static_cast<float>(text.fontSize) * boxHeight / std::max(text.rectTransform().rect().height, 1.0f);
    items_.push_back(std::move(item));
}

void DrawList::AddMesh(const engine::MeshRenderer& renderer) {
    const auto* filter = renderer.GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh || !filter->sharedMesh->IsValid() || !renderer.material()) return;
    const engine::Mesh& mesh = *filter->sharedMesh;
    // Quads only (the paint canvas): their corners found by their texture coordinates.
    if (mesh.vertices.size() != 4 || !renderer.material()->mainTexture()) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Texture;
    item.texture = renderer.material()->mainTexture();
    for (size_t i = 0; i < 4; ++i) {
        const engine::Vec2 uv = mesh.uv[i];
        const size_t corner = uv.x < 0.5f ? (uv.y < 0.5f ? 0 : 1) : (uv.y < 0.5f ? 3 : 2);
        item.corners[corner] = ToPixels(renderer.transform().TransformPoint(mesh.vertices[i]));
        item.uv[corner] = uv;  // engine textures keep their bottom row first
    }
    items_.push_back(std::move(item));
}

void DrawList::AddParticles(const engine::ParticleSystem& particles) {
    if (!particles.isPlaying() || particles.duration <= 0) return;
    const float size = kParticleSize * PixelsPerWorldUnit();
    const float t = std::fmod(particles.elapsed() / particles.duration, 1.0f);
    const float travelled = 1 - (1 - t) * (1 - t);  // fast at first, slowing down
    const engine::Vec2 centre = ToPixels(particles.playedAt());
    for (int i = 0; i < kParticlesPerBurst; ++i) {
        const float angle = static_cast<float>(i) * 2.39996f;  // the golden angle in radians
        const float speed = 0.45f + 0.55f * static_cast<float>((i * 7) % 5) / 4;
        const engine::Vec2 direction{std::cos(angle), -std::sin(angle)};
        const engine::Vec2 at = centre + direction * (speed * travelled * particles.spread * PixelsPerWorldUnit());
        const float half = size * (1 - 0.5f * t) / 2;
        DrawItem item;
        item.kind = DrawItem::Kind::Picture;
        item.name = particles.sprite.empty() ? kDefaultParticle : particles.sprite;
        item.corners = {at + engine::Vec2{-half, half}, at + engine::Vec2{-half, -half}, at + engine::Vec2{half, -half},
                        at + engine::Vec2{half, half}};
        item.color = engine::Color{1, 1, 1, 1 - t};
        item.pictureSize = {size, size};
        items_.push_back(std::move(item));
    }
}
