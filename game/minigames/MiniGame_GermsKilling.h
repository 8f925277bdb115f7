#pragma once
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// The inner-mouth germs and pimples, tapped and squeezed away under the magnifier.
class MiniGame_GermsKilling : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> Particles;

    static inline engine::Ref<MiniGame_GermsKilling> Instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("Particles", &MiniGame_GermsKilling::Particles)
            .operation("OnRbSimulation", &MiniGame_GermsKilling::OnRbSimulation)
            .operation("onWoundCompletelyFilled", &MiniGame_GermsKilling::onWoundCompletelyFilled);
    }

    void Awake() override;
    // The germs start moving once the panel has opened.
    void OnRbSimulation();
    // A pimple has been squeezed away.
    void onWoundCompletelyFilled();
};
