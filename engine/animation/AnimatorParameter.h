#pragma once
#include <string>

#include "engine/core/FieldTable.h"

namespace engine {

// A bool parameter of an animator ("On", "Cut") with its value.
struct AnimatorParameter {
    std::string name;
    bool value = false;

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("name", &AnimatorParameter::name).field("value", &AnimatorParameter::value);
    }
};

}  // namespace engine
