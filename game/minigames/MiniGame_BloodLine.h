#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// Marks the blood line drawn in the tooth maker's picture; it does nothing of its own.
class MiniGame_BloodLine : public engine::Component {
public:
    template <class T>
    static void Reflect(engine::FieldTable<T>&) {}
};
