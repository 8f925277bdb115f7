#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/DrawingFields.h"
#include "engine/FieldTable.h"
#include "engine/Material.h"

namespace engine {

// Draws the object's mesh with a material. Higher sorting orders are drawn on top.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Material> sharedMaterial;
    int sortingOrder = 0;

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("sharedMaterial", &MeshRenderer::sharedMaterial).field("sortingOrder", &MeshRenderer::sortingOrder);
    }

    Material* material() const { return sharedMaterial.get(); }
};

}  // namespace engine
