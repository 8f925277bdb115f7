#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// A marker the level designer sets on pictures: whether the picture is a coloured one.
class CheckColor : public engine::Component {
public:
    bool isColor = false;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("isColor", &CheckColor::isColor);
    }
};
