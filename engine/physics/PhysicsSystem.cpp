#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A box that is nearly nothing (a pop-up just starting to grow in) still gets a size Box2D can weigh.
constexpr float kMinHalfSize = b2_linearSlop;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

using Pose = Rigidbody2D::Pose;

// A world box in the frame of the body that carries it.
WorldBox InFrame(const WorldBox& box, const b2Body& body) {
    const b2Vec2 center = b2MulT(body.GetTransform(), ToB2(box.center));
    return {{center.x, center.y},
            {std::max(box.halfSize.x, kMinHalfSize), std::max(box.halfSize.y, kMinHalfSize)},
            box.degrees - body.GetAngle() / kRadiansPerDegree};
}

void SetBox(b2PolygonShape& shape, const WorldBox& box) {
    shape.SetAsBox(box.halfSize.x, box.halfSize.y, ToB2(box.center), box.degrees * kRadiansPerDegree);
}

Rigidbody2D* RigidbodyOf(b2Body& body) { return reinterpret_cast<Rigidbody2D*>(body.GetUserData().pointer); }
Collider2D& ColliderOf(b2Fixture& fixture) { return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer); }
}  // namespace

void PhysicsSystem::MarkMassDirty(b2Body& body) {
    if (Rigidbody2D* rigidbody = RigidbodyOf(body)) rigidbody->massDirty_ = true;
}

PhysicsSystem::PhysicsSystem() : world_(ToB2(kGravity)) {
    world_.SetContactListener(&contacts_);
    world_.SetContactFilter(&layers_);
    // A sleeping body would miss contacts with colliders that code moves onto it.
    world_.SetAllowSleeping(false);
}

PhysicsSystem::~PhysicsSystem() {
    for (Rigidbody2D* body : bodies_) body->body_ = nullptr;
    for (Collider2D* collider : colliders_) {
        collider->fixture_ = nullptr;
        collider->ownBody_ = nullptr;
    }
}

PhysicsSystem& PhysicsSystem::Current() {
    auto* system = World::Current().GetSystem<PhysicsSystem>();
    if (!system) throw std::logic_error("the engine runs no physics");
    return *system;
}

void PhysicsSystem::FixedStep() {
    Sync();
    moving_.clear();
    for (Rigidbody2D* body : bodies_)
        if (body->InSimulation() && body->body_->GetType() != b2_staticBody)
            moving_.push_back({body, body->body_->GetPosition(), body->body_->GetAngle()});
    world_.Step(Time::fixedDeltaTime, kVelocityIterations, kPositionIterations);
    for (const Start& s : moving_) ReadBack(*s.body, s.position, s.angle);
    for (Rigidbody2D* body : bodies_) body->movedByCode_ = false;
    contacts_.Dispatch();
}

void PhysicsSystem::Sync() {
    for (Rigidbody2D* body : bodies_) SyncBody(*body);
    for (Collider2D* collider : colliders_) SyncCollider(*collider);
    for (Rigidbody2D* body : bodies_) SyncMass(*body);
}

void PhysicsSystem::SyncBody(Rigidbody2D& rigidbody) {
    b2Body& body = BodyOf(rigidbody);
    const bool on = rigidbody.InSimulation();
    if (body.IsEnabled() != on) body.SetEnabled(on);  // switching off ends its contacts
    if (!on) return;
    if (body.GetType() != ToB2(rigidbody.bodyType)) body.SetType(ToB2(rigidbody.bodyType));
    if (body.GetGravityScale() != rigidbody.gravityScale) body.SetGravityScale(rigidbody.gravityScale);
    const bool fixedRotation = rigidbody.Freezes(RigidbodyConstraints2D::FreezeRotation);
    if (body.IsFixedRotation() != fixedRotation) body.SetFixedRotation(fixedRotation);
    if (fixedRotation) body.SetAngularVelocity(0);  // Box2D would still turn it by a spin set by code
    const Pose& now = rigidbody.place().pose;
    if (now == rigidbody.placed_) return;
    body.SetTransform(ToB2(now.position), now.degrees * kRadiansPerDegree);
    rigidbody.placed_ = now;
    rigidbody.movedByCode_ = true;
}

void PhysicsSystem::SyncCollider(Collider2D& collider) {
    // A collider scaled to nothing leaves the world, ending its contacts; it comes back as it grows.
    const std::optional<WorldBox> box =
        collider.isActiveAndEnabled() ? std::optional(collider.worldBox()) : std::nullopt;
    const bool wanted = box && box->HasArea();
    Rigidbody2D* rigidbody = wanted ? collider.attachedRigidbody() : nullptr;
    b2Body* host = !wanted ? nullptr : rigidbody ? &BodyOf(*rigidbody) : collider.ownBody_;
    if (collider.fixture_ && collider.fixture_->GetBody() != host) RemoveFixture(collider);
    if (!wanted) return;
    if (!host) {
        // Its own static body stays at the origin; the box itself carries the object's place.
        b2BodyDef def;
        def.type = b2_staticBody;
        host = collider.ownBody_ = world_.CreateBody(&def);
    }
    ShapeFixture(collider, *host, *box);
}

Collider2D::Given PhysicsSystem::GivenOn(const WorldBox& box, const b2Body& body) {
    return {box, {body.GetPosition().x, body.GetPosition().y}, body.GetAngle()};
}

void PhysicsSystem::ShapeFixture(Collider2D& collider, b2Body& host, const WorldBox& worldBox) {
    const Collider2D::Given given = GivenOn(worldBox, host);
    if (!collider.fixture_) {
        const WorldBox box = InFrame(worldBox, host);
        collider.given_ = given;
        b2PolygonShape shape;
        SetBox(shape, box);
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.isSensor = collider.isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        collider.fixture_ = host.CreateFixture(&def);
        collider.shape_ = box;
        collider.layer_ = collider.gameObject().layer();
        MarkMassDirty(host);
        return;
    }
    if (collider.fixture_->IsSensor() != collider.isTrigger) collider.fixture_->SetSensor(collider.isTrigger);
    if (collider.layer_ != collider.gameObject().layer()) {
        collider.layer_ = collider.gameObject().layer();
        collider.fixture_->Refilter();  // its contacts are judged anew by the layer filter
    }
    // The same world box on a body that stands where it stood: its box in the body's frame is the same too.
    if (given == collider.given_) return;
    collider.given_ = given;
    const WorldBox box = InFrame(worldBox, host);
    if (box == collider.shape_) return;
    // Reshaped in place, so its contacts go on (a tween scaling a tool does not end and begin them).
    SetBox(*static_cast<b2PolygonShape*>(collider.fixture_->GetShape()), box);
    collider.shape_ = box;
    host.SetTransform(host.GetPosition(), host.GetAngle());  // refreshes the broad-phase box
    MarkMassDirty(host);
}

void PhysicsSystem::SyncMass(Rigidbody2D& rigidbody) {
    b2Body& body = *rigidbody.body_;
    const bool stale = rigidbody.massDirty_ || body.GetMass() != rigidbody.mass;
    rigidbody.massDirty_ = false;
    if (body.GetType() != b2_dynamicBody || !stale) return;
    // The colliders give the shape of the mass; the body's `mass` gives its amount.
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    data.I *= rigidbody.mass / data.mass;
    data.mass = rigidbody.mass;
    body.SetMassData(&data);
}

void PhysicsSystem::RemoveFixture(Collider2D& collider) {
    if (collider.ownBody_) {
        world_.DestroyBody(collider.ownBody_);
        collider.ownBody_ = nullptr;
    } else if (collider.fixture_) {
        b2Body* body = collider.fixture_->GetBody();
        MarkMassDirty(*body);
        body->DestroyFixture(collider.fixture_);
    }
    collider.fixture_ = nullptr;
}

void PhysicsSystem::ReadBack(Rigidbody2D& rigidbody, b2Vec2 startPosition, float startAngle) {
    b2Body& body = *rigidbody.body_;
    b2Vec2 position = body.GetPosition();
    b2Vec2 velocity = body.GetLinearVelocity();
    if (rigidbody.movedByCode_) position = ToB2(rigidbody.placed_.position);
    if (rigidbody.Freezes(RigidbodyConstraints2D::FreezePositionX)) {
        position.x = startPosition.x;
        velocity.x = 0;
    }
    if (rigidbody.Freezes(RigidbodyConstraints2D::FreezePositionY)) {
        position.y = startPosition.y;
        velocity.y = 0;
    }
    const float angle = rigidbody.movedByCode_ ? rigidbody.placed_.degrees * kRadiansPerDegree : body.GetAngle();
    if (position != body.GetPosition() || angle != body.GetAngle()) body.SetTransform(position, angle);
    body.SetLinearVelocity(velocity);
    if (rigidbody.movedByCode_) return;
    Transform& t = rigidbody.transform();
    if (position != startPosition) t.SetPosition({position.x, position.y, t.position().z});
    if (angle != startAngle) t.SetRotation(angle / kRadiansPerDegree);
    rigidbody.placed_ = rigidbody.place().pose;
}

void PhysicsSystem::Register(Rigidbody2D& body) {
    if (!bodies_.contains(body)) bodies_.Add(&body);
}

void PhysicsSystem::Register(Collider2D& collider) {
    if (!colliders_.contains(collider)) colliders_.Add(&collider);
}

void PhysicsSystem::Unregister(Rigidbody2D& rigidbody) {
    bodies_.Remove(rigidbody);
    if (!rigidbody.body_) return;
    // Its colliders lose their fixtures with it; the next sync gives them static bodies of their own.
    for (b2Fixture* fixture = rigidbody.body_->GetFixtureList(); fixture; fixture = fixture->GetNext())
        ColliderOf(*fixture).fixture_ = nullptr;
    world_.DestroyBody(rigidbody.body_);
    rigidbody.body_ = nullptr;
}

void PhysicsSystem::Unregister(Collider2D& collider) {
    RemoveFixture(collider);
    colliders_.Remove(collider);
}

b2Body& PhysicsSystem::BodyOf(Rigidbody2D& rigidbody) {
    if (rigidbody.body_) return *rigidbody.body_;
    Register(rigidbody);
    const Pose pose = rigidbody.place().pose;
    b2BodyDef def;
    def.type = ToB2(rigidbody.bodyType);
    def.position = ToB2(pose.position);
    def.angle = pose.degrees * kRadiansPerDegree;
    def.gravityScale = rigidbody.gravityScale;
    def.fixedRotation = rigidbody.Freezes(RigidbodyConstraints2D::FreezeRotation);
    def.enabled = rigidbody.InSimulation();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rigidbody);
    rigidbody.body_ = world_.CreateBody(&def);
    rigidbody.placed_ = pose;
    SyncMass(rigidbody);  // weighed at once, so an impulse before the first step moves it
    return *rigidbody.body_;
}

std::vector<Collider2D*> PhysicsSystem::CollidersAt(Vec2 point) {
    Sync();
    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture->TestPoint(point)) found.push_back(reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer));
            return true;
        }
    } query;
    query.point = ToB2(point);
    b2AABB around;
    around.lowerBound = query.point - b2Vec2(b2_epsilon, b2_epsilon);
    around.upperBound = query.point + b2Vec2(b2_epsilon, b2_epsilon);
    world_.QueryAABB(&query, around);
    return query.found;
}

}  // namespace engine

#ifndef __EMSCRIPTEN__
// Box2D times each step and each island for its profile, reading the clock about seven times an
// island: in a mini-game frame with a hundred bodies that touch nothing, the clock took a third of
// the frame. Nothing reads that profile, so the program brings its own timer, which reads no clock
// and reports nothing: the shared library calls its timer through its procedure linkage table, so
// the program's definitions are the ones it runs. (The browser build links Box2D into the program
// and keeps the library's own timer.)
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }
#endif
