/*
 * Compares the layers of the two fixtures' objects, reached through the collider pointer that the
 * physics system stores in each fixture.
 */
#include "engine/physics/LayerFilter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {
int LayerOf(b2Fixture* fixture) {
    return reinterpret_cast<const Collider2D*>(fixture->GetUserData().pointer)->gameObject().layer();
}
}  // namespace

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) { return LayerOf(a) == LayerOf(b); }

}  // namespace engine
