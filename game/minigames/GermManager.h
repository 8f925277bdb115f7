#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// The germ shooting: germs fall past the plane, which shoots them.
class GermManager : public engine::Component {
public:
    static inline engine::Ref<GermManager> instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.operation("resetPlaneValue", &GermManager::resetPlaneValue).operation("PlayGerms", &GermManager::PlayGerms);
    }

    void Awake() override;
    // Puts the plane back at its start before the panel opens.
    void resetPlaneValue();
    // Starts the germs falling.
    void PlayGerms();
};
