#include "engine/physics/Collider2D.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::~Collider2D() {
    if (World::HasCurrent()) PhysicsSystem::Current().Unregister(*this);
}

void Collider2D::Awake() { PhysicsSystem::Current().Register(*this); }

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

bool Collider2D::InSimulation() const {
    if (!isActiveAndEnabled() || !worldBox().HasArea()) return false;
    const Rigidbody2D* body = attachedRigidbody();
    return !body || body->InSimulation();
}

}  // namespace engine
