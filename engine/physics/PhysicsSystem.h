#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "engine/base/SlotList.h"
#include "engine/base/Vec2.h"
#include "engine/core/EngineSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerFilter.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// The 2D physics of the running engine, on Box2D, in world units. Each fixed step it brings
// Box2D up to date with the objects (bodies, colliders, positions, settings), steps the world by
// 0.02 s, writes the bodies' motion back into their objects and delivers the contact events.
//
// Who moves an object: an object whose world position or rotation changed since the last step
// was moved by code (a drag, a tween, a script). Its body is put there before the step and kept
// there after it, so code always wins for that step; its velocity is kept. Otherwise the body's
// simulated motion is written into the object after the step.
class PhysicsSystem : public EngineSystem {
public:
    static constexpr Vec2 kGravity{0, -9.81f};

    PhysicsSystem();
    ~PhysicsSystem() override;

    static PhysicsSystem& Current();

    void FixedStep() override;
    // Brings Box2D up to date with the objects; queries call it too.
    void Sync();
    // The colliders in the simulation that contain a world point, in Box2D's order.
    std::vector<Collider2D*> CollidersAt(Vec2 point);

    void Register(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Rigidbody2D& body);
    void Unregister(Collider2D& collider);
    b2Body& BodyOf(Rigidbody2D& body);

private:
    void SyncBody(Rigidbody2D& body);
    void SyncCollider(Collider2D& collider);
    void SyncMass(Rigidbody2D& body);
    void ShapeFixture(Collider2D& collider, b2Body& host, const WorldBox& worldBox);
    // What a collider's box in its body's frame is worked out from.
    static Collider2D::Given GivenOn(const WorldBox& box, const b2Body& body);
    void RemoveFixture(Collider2D& collider);
    static void MarkMassDirty(b2Body& body);
    void ReadBack(Rigidbody2D& body, b2Vec2 startPosition, float startAngle);

    // Declared first so they outlive the world, which may still report ends while it goes.
    ContactTracker contacts_;
    LayerFilter layers_;
    b2World world_;
    SlotList<Rigidbody2D, &Rigidbody2D::registrySlot_> bodies_;
    SlotList<Collider2D, &Collider2D::registrySlot_> colliders_;
    // The bodies Box2D may move in a step, and where they were before it (kept between steps, so
    // a step does not allocate it anew).
    struct Start {
        Rigidbody2D* body;
        b2Vec2 position;
        float angle;
    };
    std::vector<Start> moving_;
};

}  // namespace engine
