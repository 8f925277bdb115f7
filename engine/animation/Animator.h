#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimatorParameter.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

// Drives a canned animation (the tweezers picking, the bandage strip falling) through bool
// parameters. Headless runs keep and record the parameters; a parameter not listed in the scene
// is added when first set. Setting works while the animator is disabled, as it does for the
// scenes that enable it later.
class Animator final : public Component {
public:
    std::vector<AnimatorParameter> parameters;

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("parameters", &Animator::parameters);
    }

    void SetBool(const std::string& name, bool value);
    // False for a parameter never set nor listed.
    bool GetBool(const std::string& name) const;
};

}  // namespace engine
