#pragma once
#include <cstdint>

#include "engine/base/Vec2.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

// An oriented box in world units.
struct WorldBox {
    Vec2 center;
    Vec2 halfSize;
    float degrees = 0;

    // A box scaled to nothing on either axis touches nothing.
    bool HasArea() const { return halfSize.x > 0 && halfSize.y > 0; }
    bool operator==(const WorldBox&) const = default;
};

// Base of the 2D colliders. A collider belongs to the body on its object or on the nearest
// parent; without one it is static. It takes part in contacts while it is enabled, its object is
// active, its box has an area (it is not scaled to nothing) and its body (if any) is simulated;
// it meets only colliders whose objects are on the same layer. It follows its object's world position, rotation
// and scale before every physics step.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{};  // in the object's local units, so scaled with it

    ~Collider2D() override;
    void Awake() override;
    void LeaveSystems() override;

    // The body on its object or the nearest parent (enabled or not), or none.
    Rigidbody2D* attachedRigidbody() const;
    // Enabled, active, with an area, and on a simulated body or on none.
    bool InSimulation() const;
    virtual WorldBox worldBox() const = 0;

private:
    friend class PhysicsSystem;

    // Box2D side, kept up to date by the physics system.
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigidbody
    WorldBox shape_{};           // the box last given to Box2D, in its body's frame
    // What `shape_` was last worked out from: the world box, and where its body stood (radians).
    struct Given {
        WorldBox box;
        Vec2 bodyAt;
        float bodyAngle = 0;
        bool operator==(const Given&) const = default;
    } given_{};
    int layer_ = 0;              // its object's layer as Box2D last saw it
    ListSlot registrySlot_;      // among the physics system's colliders
    // The body found when the world's structure and the bodies were as `bodyFoundIn_` says (0: not
    // looked for yet).
    struct BodySearch {
        uint64_t structure = 0;
        uint64_t bodies = 0;
        bool operator==(const BodySearch&) const = default;
    };
    mutable Rigidbody2D* body_ = nullptr;
    mutable BodySearch bodyFoundIn_{};
};

}  // namespace engine
