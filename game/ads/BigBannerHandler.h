#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// The medium rectangle stays on screen while this object is shown.
class BigBannerHandler : public engine::Component {
public:
    template <class T>
    static void Reflect(engine::FieldTable<T>&) {}

    void OnEnable() override;
    void OnDisable() override;
};
