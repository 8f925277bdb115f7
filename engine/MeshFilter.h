#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/DrawingFields.h"
#include "engine/FieldTable.h"
#include "engine/Mesh.h"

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
