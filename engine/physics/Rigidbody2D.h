#pragma once
#include <array>
#include <cstdint>

#include "engine/base/Vec2.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::array names{"Dynamic", "Kinematic", "Static"};
};

// Movement a body may not make, as bit flags: 1 freezes x, 2 freezes y, 4 freezes the rotation.
enum class RigidbodyConstraints2D {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};

template <>
struct EnumNames<RigidbodyConstraints2D> {
    static constexpr std::array names{"None",
                                      "FreezePositionX",
                                      "FreezePositionY",
                                      "FreezePosition",
                                      "FreezeRotation",
                                      "FreezePositionX|FreezeRotation",
                                      "FreezePositionY|FreezeRotation",
                                      "FreezeAll"};
};

// Force: a push over the next physics step (velocity changes by force / mass * step).
// Impulse: an instant change of momentum (velocity changes by impulse / mass).
enum class ForceMode2D { Force, Impulse };

// A 2D rigid body on the object, for its own collider and its children's. Dynamic bodies fall
// and are pushed by solid contacts; kinematic bodies move only by velocity or code; static ones
// never move by physics. A body that is not simulated takes part in no contact at all, and neither
// does one scaled to nothing (its object or a parent at scale 0, as a pop-up before it grows in):
// physics leaves it where its object puts it. The fields are read before every physics step, so code may change them at any time.
class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;
    float gravityScale = 1;
    float mass = 1;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("bodyType", &Rigidbody2D::bodyType)
            .field("simulated", &Rigidbody2D::simulated)
            .field("gravityScale", &Rigidbody2D::gravityScale)
            .field("mass", &Rigidbody2D::mass)
            .field("constraints", &Rigidbody2D::constraints);
    }

    Rigidbody2D() { ++bodiesVersion_; }
    ~Rigidbody2D() override;
    void Awake() override;
    void LeaveSystems() override;

    // Simulated, active and enabled, and not scaled to nothing.
    bool InSimulation() const;
    bool Freezes(RigidbodyConstraints2D axis) const {
        return (static_cast<int>(constraints) & static_cast<int>(axis)) == static_cast<int>(axis);
    }

    // Grows whenever a body is made or destroyed: with the world's structure version it tells a
    // collider when the body it rides on may have changed.
    static uint64_t bodiesVersion() { return bodiesVersion_; }

    // World units per second, and degrees per second counter-clockwise.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    // A world position and rotation.
    struct Pose {
        Vec2 position;
        float degrees = 0;
        bool operator==(const Pose&) const = default;
    };

private:
    friend class PhysicsSystem;
    friend class ContactTracker;

    b2Body& body();
    // Its object's world pose, and whether the object is scaled to nothing on either axis.
    struct Place {
        Transform::WorldKey key;
        Pose pose;
        bool flat = false;
    };
    // Worked out again only when the object or a parent changed.
    const Place& place() const;

    static inline uint64_t bodiesVersion_ = 1;
    b2Body* body_ = nullptr;
    mutable Place place_{};
    Pose placed_{};  // the object's pose as the physics system last saw or set it
    bool movedByCode_ = false;  // since the last physics step
    bool massDirty_ = false;    // its colliders changed
    ListSlot registrySlot_;     // among the physics system's bodies
};

}  // namespace engine
