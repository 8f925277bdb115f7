#pragma once
#include <cstdint>
#include <limits>

#include "engine/base/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// Ray casts against the enabled mesh colliders of active objects (the paint canvas quads).
class Physics {
public:
    static constexpr uint32_t AllLayers = 0xffffffffu;

    // The nearest hit within `maxDistance` on a collider whose object's layer is in `layerMask`
    // (bit n for layer n); false when the ray hits none.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = AllLayers);
};

}  // namespace engine
