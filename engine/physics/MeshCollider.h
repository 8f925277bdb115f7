#pragma once
#include <memory>
#include <vector>

#include "engine/assets/DrawingFields.h"
#include "engine/assets/Mesh.h"
#include "engine/base/Ray.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// A collider made of the triangles of a mesh, for ray casts that need to know where on the
// mesh they landed (the paint canvas). It follows the object's transform. When created without
// a mesh it takes the one of the object's mesh filter.
class MeshCollider : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("sharedMesh", &MeshCollider::sharedMesh);
    }

    // A collider freed with its engine (no OnDestroy then) leaves the ray casts too.
    ~MeshCollider() override { Unregister(); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The nearest hit of the ray on this collider's triangles (either side) within `maxDistance`.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // Enabled colliders on active objects, in the order they were enabled.
    static const std::vector<MeshCollider*>& Active();

private:
    void Unregister();
};

}  // namespace engine
