#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

enum class RenderMode { ScreenSpace, WorldSpace };
template <>
struct EnumNames<RenderMode> {
    static constexpr std::array names{"ScreenSpace", "WorldSpace"};
};

// The root of a UI tree. Its children are laid out in canvas units, the 1080 x 1920 units of the
// reference frame. A screen-space canvas puts itself on the main camera's centre (z 0) and sets its
// object's scale so that the frame's height in canvas units fills the camera's view (10 / 1920
// world units per canvas unit for a camera of size 5); a world-space canvas keeps the transform
// the scene gives it. A canvas inside another canvas leaves its transform alone.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpace;

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("renderMode", &Canvas::renderMode);
    }

    void Awake() override { Fit(); }
    void OnEnable() override { Fit(); }

    // World units per canvas unit for the main camera (or a camera of size 5 when there is none).
    static float WorldUnitsPerCanvasUnit();
    // Puts a root screen-space canvas on the camera again (after the camera moved or zoomed).
    void Fit();
};

}  // namespace engine
