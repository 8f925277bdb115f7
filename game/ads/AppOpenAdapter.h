#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// In a scene where an app-open ad may show as soon as one has loaded: from the second launch on,
// while this object is shown.
class AppOpenAdapter : public engine::Component {
public:
    template <class T>
    static void Reflect(engine::FieldTable<T>&) {}

    void Start() override;
    void OnDisable() override;
};
