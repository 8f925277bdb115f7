#pragma once
#include <vector>

#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/physics/Rigidbody2D.h"

// Holds the physics bodies of its object's hierarchy still for the first second after it starts
// (while the mouth opens), then lets them move.
class OpenMouthSetting : public engine::Component {
public:
    static constexpr float kHoldSeconds = 1;

    std::vector<engine::Ref<engine::Rigidbody2D>> RB;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.optional("RB", &OpenMouthSetting::RB).operation("EnableRb", &OpenMouthSetting::EnableRb);
    }

    void Start() override;
    // Lets every collected body move again.
    void EnableRb();

private:
    void Collect(engine::GameObject& object);
};
