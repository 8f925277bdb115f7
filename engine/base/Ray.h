#pragma once
#include "engine/base/Vec3.h"

namespace engine {

// A half-line in world space. `direction` need not be normalised; distances along it are in its
// own length units.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};

    constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
