#include "engine/physics/Collider2D.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::~Collider2D() { Collider2D::LeaveSystems(); }

void Collider2D::LeaveSystems() {
    if (World::HasCurrent()) PhysicsSystem::Current().Unregister(*this);
}

void Collider2D::Awake() { PhysicsSystem::Current().Register(*this); }

// Looked for again only after objects gained or lost parents or a body was made or destroyed: a
// frame with hundreds of colliders would otherwise spend most of its time climbing their parents.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    const BodySearch search{World::Current().structureVersion(), Rigidbody2D::bodiesVersion()};
    if (bodyFoundIn_ != search) {
        body_ = gameObject().GetComponentInParent<Rigidbody2D>();
        bodyFoundIn_ = search;
    }
    return body_;
}

bool Collider2D::InSimulation() const {
    if (!isActiveAndEnabled() || !worldBox().HasArea()) return false;
    const Rigidbody2D* body = attachedRigidbody();
    return !body || body->InSimulation();
}

}  // namespace engine
