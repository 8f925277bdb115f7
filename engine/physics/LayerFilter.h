#pragma once
#include <box2d/box2d.h>

namespace engine {

// Which colliders Box2D lets touch: only those whose objects are on the same layer, so a pop-up on
// a layer of its own never meets what lies under it. When an object changes layer the physics
// system refilters its collider: contacts the new layer forbids end at the next step, and those it
// allows begin from the step after.
class LayerFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

}  // namespace engine
