/*
 * Ties a body component to the physics system: it registers on Awake, unregisters on destruction,
 * and converts between degrees and Box2D's radians. Reading a velocity looks at the body at hand
 * and gives zero without one, while setting velocities and adding forces goes through
 * PhysicsSystem::BodyOf. The world pose is cached against the transform's key.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <numbers>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
}

Rigidbody2D::~Rigidbody2D() {
    ++bodiesVersion_;
    Rigidbody2D::LeaveSystems();
}

void Rigidbody2D::LeaveSystems() {
    // Skipped when no world is current, so a body destroyed that late does not ask for the physics
    // system.
    if (World::HasCurrent()) PhysicsSystem::Current().Unregister(*this);
}

void Rigidbody2D::Awake() { PhysicsSystem::Current().Register(*this); }

// Under a parent at scale 0 a world position cannot be turned back into a local one, so physics
// could only lose the object's place there.
bool Rigidbody2D::InSimulation() const { return simulated && isActiveAndEnabled() && !place().flat; }

const Rigidbody2D::Place& Rigidbody2D::place() const {
    const Transform& t = transform();
    const Transform::WorldKey key = t.worldKey();
    if (key == place_.key) return place_;
    const Vec3 scale = t.lossyScale();
    place_ = {key, {t.position().xy(), t.rotation()}, scale.x == 0 || scale.y == 0};
    return place_;
}

b2Body& Rigidbody2D::body() { return PhysicsSystem::Current().BodyOf(*this); }

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return {};
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) { body().SetLinearVelocity({velocity.x, velocity.y}); }

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kDegreesPerRadian : 0; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // 180 degrees per second becomes about 3.1416 radians per second.
    body().SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // For a dynamic body of mass 2 and a step of 0.02 s, a force of 10 adds 0.1 to the velocity,
    // an impulse of 10 adds 5. Passing true wakes a sleeping body, which would otherwise ignore
    // the push.
    if (mode == ForceMode2D::Impulse)
        body().ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        body().ApplyForceToCenter({force.x, force.y}, true);
}

}  // namespace engine
