#pragma once
#include <memory>

#include "engine/assets/DrawingFields.h"
#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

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
