#pragma once
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// The tooth maker: tooth parts are dragged onto their outlines.
class MiniGame_TeethMaker : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> Particles;

    static inline engine::Ref<MiniGame_TeethMaker> Instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("Particles", &MiniGame_TeethMaker::Particles)
            .operation("onToothPlace", &MiniGame_TeethMaker::onToothPlace);
    }

    void Awake() override;
    // A part has been placed on its outline.
    void onToothPlace();
};
