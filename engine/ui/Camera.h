#pragma once
#include <optional>

#include "engine/base/Ray.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec3.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

// An orthographic camera looking along +z from its object's position, showing `orthographicSize`
// world units above and below its centre on the screen's 9:16 frame (see Screen). The camera
// neither rotates nor scales the view.
//
// Screen points are pixels with z as the distance in front of the camera; world points keep their
// z (the camera's z plus that distance).
class Camera : public Component {
public:
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("orthographicSize", &Camera::orthographicSize).field("nearClipPlane", &Camera::nearClipPlane);
    }

    // The enabled camera on the first active object tagged "MainCamera"; nullptr when there is none.
    static Camera* main();
    // The world point under the primary pointer as the main camera sees it (z 0); nothing when
    // the scene has no main camera, which the log tells once.
    static std::optional<Vec3> PointerWorldPoint();

    // The screen pixels the camera draws to: the 9:16 frame.
    Rect pixelRect() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // From the near plane through the screen point, straight along +z.
    Ray ScreenPointToRay(Vec3 screen) const;

private:
    float WorldUnitsPerPixel() const;
};

}  // namespace engine
