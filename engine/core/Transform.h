#pragma once
#include "engine/base/Vec3.h"

namespace engine {

class GameObject;

// Position, z rotation (degrees, counter-clockwise) and scale of an object relative to its
// parent; world values are derived through the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        Turn();
    }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const { return TransformPoint({0, 0, 0}); }
    float rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(float worldDegrees);

    // Local point of this object to world, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    // Keeps the cosine and sine of the local rotation, which every world position needs.
    void Turn();

    GameObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    float cos_ = 1, sin_ = 0;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
