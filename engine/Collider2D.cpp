/*
 * Keeps a collider listed with the current physics system from Awake until destruction, and lets
 * its body decide with it whether it is simulated.
 */
#include "engine/Collider2D.h"

#include "engine/Engine.h"
#include "engine/PhysicsSystem.h"
#include "engine/Rigidbody2D.h"

namespace engine {

Collider2D::~Collider2D() {
    // Without a current engine there is no physics system to leave.
    if (Engine::HasCurrent()) PhysicsSystem::Current().Unregister(*this);
}

void Collider2D::Awake() { PhysicsSystem::Current().Register(*this); }

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

bool Collider2D::InSimulation() const {
    if (!isActiveAndEnabled()) return false;
    const Rigidbody2D* body = attachedRigidbody();
    return !body || body->InSimulation();
}

}  // namespace engine
