/*
 * Works out world positions, rotations and scales on demand by walking the parent chain from the
 * local values. A change also puts a new number on the transform and its descendants, which
 * `worldKey` pairs with the world's structure version.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Scales, then rotates about z, then moves: (1, 0, 0) with scale 2, rotation 90 and position (5,
// 0, 0) gives (5, 2, 0).
Vec3 ApplyLocal(Vec3 p, Vec3 position, float c, float s, Vec3 scale) {
    Vec3 scaled = Vec3::Scale(p, scale);
    return {position.x + c * scaled.x - s * scaled.y, position.y + s * scaled.x + c * scaled.y,
            position.z + scaled.z};
}

// Undoes ApplyLocal in the opposite order. An axis with scale 0 cannot be undone and gives 0
// instead of a division by zero.
Vec3 InvertLocal(Vec3 p, Vec3 position, float c, float s, Vec3 scale) {
    Vec3 d = p - position;
    Vec3 unrotated{c * d.x + s * d.y, -s * d.x + c * d.y, d.z};
    auto safeDivide = [](float v, float by) { return by == 0 ? 0 : v / by; };
    return {safeDivide(unrotated.x, scale.x), safeDivide(unrotated.y, scale.y),
            safeDivide(unrotated.z, scale.z)};
}
}  // namespace

// Must follow a change of `localRotation_`, since point conversions use the stored sine and
// cosine, not the angle.
void Transform::Turn() {
    cos_ = std::cos(localRotation_ * kDegToRad);
    sin_ = std::sin(localRotation_ * kDegToRad);
    Moved();
}

void Transform::Moved() { Stamp(++lastSet_); }

void Transform::Stamp(uint64_t set) {
    set_ = set;
    for (GameObject* child : owner_.children_) child->transform_.Stamp(set);
}

Transform::WorldKey Transform::worldKey() const { return {World::Current().structureVersion(), set_}; }

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 inParent = ApplyLocal(local, localPosition_, cos_, sin_, localScale_);
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    // The outermost parent is undone first, the reverse of TransformPoint.
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    return InvertLocal(inParent, localPosition_, cos_, sin_, localScale_);
}

// Angles are summed without wrapping: 270 under a parent at 180 gives 450.
float Transform::rotation() const {
    const Transform* p = parent();
    return localRotation_ + (p ? p->rotation() : 0);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vec3::Scale(localScale_, p->lossyScale()) : localScale_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    // A world angle of 30 under a parent at 90 is stored as -60.
    localRotation_ = worldDegrees - (p ? p->rotation() : 0);
    Turn();
}

}  // namespace engine
