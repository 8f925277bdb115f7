#pragma once

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// What a component hears about a solid contact, seen from its own collider: everything but
// `otherCollider` describes the other side.
struct Collision2D {
    GameObject* gameObject = nullptr;    // the other object
    Collider2D* collider = nullptr;      // the other object's collider
    Transform* transform = nullptr;      // the other object's transform
    Collider2D* otherCollider = nullptr;  // this object's own collider in the contact
    Rigidbody2D* rigidbody = nullptr;    // the body the other collider belongs to, if any
};

}  // namespace engine
