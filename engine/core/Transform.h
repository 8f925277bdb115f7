#pragma once
#include <cstdint>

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
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Moved();
    }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        Turn();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Moved();
    }

    Vec3 position() const { return TransformPoint({0, 0, 0}); }
    float rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(float worldDegrees);

    // Equal keys mean equal world position, rotation and scale, so what is worked out from them
    // can be kept while the key stays: it changes whenever this transform or a parent is set, and
    // whenever objects change parents.
    struct WorldKey {
        uint64_t structure = 0;  // the world's structure version (0: never taken)
        uint64_t set = 0;        // the latest set of this transform or a parent
        bool operator==(const WorldKey&) const = default;
    };
    WorldKey worldKey() const;

    // Local point of this object to world, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    // Keeps the cosine and sine of the local rotation, which every world position needs.
    void Turn();
    // A set of this transform: it and every transform below it take a new stamp. Handed down at
    // the set rather than gathered from the parents at every question: physics asks the key of
    // every collider and body before each step, and most of them stand still.
    void Moved();
    void Stamp(uint64_t set);
    static inline uint64_t lastSet_ = 0;
    uint64_t set_ = 0;  // the latest set of this transform or a parent (0: none)

    GameObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    float cos_ = 1, sin_ = 0;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
