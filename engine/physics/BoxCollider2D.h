#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A box collider: `size` and `offset` are in the object's local units.
class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1, 1};

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("isTrigger", &Collider2D::isTrigger)
            .field("offset", &Collider2D::offset)
            .field("size", &BoxCollider2D::size);
    }

    WorldBox worldBox() const override;

private:
    // The box last worked out, and what it was worked out from.
    mutable WorldBox box_{};
    mutable Transform::WorldKey boxKey_{};
    mutable Vec2 boxSize_{}, boxOffset_{};
};

}  // namespace engine
