/*
 * Picks the main camera and converts between screen pixels and world points for an unrotated
 * orthographic view. Both conversions measure from the centre of pixelRect and share the factor
 * from WorldUnitsPerPixel, so each undoes the other. PointerWorldPoint joins the two halves for
 * the current pointer position.
 */
#include "engine/ui/Camera.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
bool toldNoCamera = false;
const ProcessReset reset([] { toldNoCamera = false; });
}  // namespace

Camera* Camera::main() {
    // Many components ask every frame; the tree is searched again only when the found one is gone.
    static Ref<Camera> found;
    Camera* cached = found.get();
    // The cached camera must still be enabled, active and tagged. While it is, it stays the main
    // one, even if a new search would find another first.
    if (cached && cached->isActiveAndEnabled() && cached->CompareTag("MainCamera")) return cached;
    found = nullptr;
    for (GameObject* o : GameObject::FindGameObjectsWithTag("MainCamera"))
        for (Camera* c : o->GetComponents<Camera>())
            if (c->enabled()) {
                found = c;
                return c;
            }
    return nullptr;
}

std::optional<Vec3> Camera::PointerWorldPoint() {
    const Camera* camera = main();
    if (!camera) {
        // The exchange returns the old flag while setting it, so the error is logged once until
        // the process reset clears it.
        if (!std::exchange(toldNoCamera, true))
            Log::Error("The scene has no main camera (an enabled Camera on an object tagged 'MainCamera'): "
                       "what follows the pointer stays where it is");
        return std::nullopt;
    }
    const Vec3 world = camera->ScreenToWorldPoint(Input::mousePosition());
    return Vec3{world.x, world.y, 0};
}

Rect Camera::pixelRect() const { return Screen::frameRect(); }

// The view is twice orthographicSize high: size 5 on a frame 1000 pixels high gives 0.01 world
// units per pixel.
float Camera::WorldUnitsPerPixel() const { return 2 * orthographicSize / pixelRect().height; }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 fromCentre = (screen.xy() - pixelRect().center()) * WorldUnitsPerPixel();
    const Vec3 eye = transform().position();
    return {eye.x + fromCentre.x, eye.y + fromCentre.y, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = transform().position();
    const Vec2 screen = pixelRect().center() + Vec2(world.x - eye.x, world.y - eye.y) / WorldUnitsPerPixel();
    return {screen.x, screen.y, world.z - eye.z};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return {ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), {0, 0, 1}};
}

}  // namespace engine
