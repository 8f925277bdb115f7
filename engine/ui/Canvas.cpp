#include "engine/ui/Canvas.h"

#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
constexpr float kDefaultOrthographicSize = 5;
}

// Without a main camera the default size 5 applies, and Fit then centres the canvas on the origin.
float Canvas::WorldUnitsPerCanvasUnit() {
    const Camera* camera = Camera::main();
    const float size = camera ? camera->orthographicSize : kDefaultOrthographicSize;
    return 2 * size / Screen::referenceHeight;
}

void Canvas::Fit() {
    if (renderMode != RenderMode::ScreenSpace) return;
    GameObject* parent = gameObject().parent();
    // The search starts at the parent so that this canvas does not find itself; a nested canvas
    // must not apply the scale a second time.
    if (parent && parent->GetComponentInParent<Canvas>()) return;
    const float scale = WorldUnitsPerCanvasUnit();
    transform().SetLocalScale({scale, scale, scale});
    const Camera* camera = Camera::main();
    const Vec3 eye = camera ? camera->transform().position() : Vec3{};
    transform().SetPosition({eye.x, eye.y, 0});
}

}  // namespace engine
