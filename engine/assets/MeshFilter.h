#pragma once
#include <memory>

#include "engine/assets/DrawingFields.h"
#include "engine/assets/Mesh.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

// Holds the mesh that the object's renderer draws and its mesh collider hits.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("sharedMesh", &MeshFilter::sharedMesh);
    }
};

}  // namespace engine
