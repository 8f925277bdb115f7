#pragma once
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"

// The cavity filling: the germs in the hole are shot with the gun, then the hole is painted full.
class MiniGame_TeethFilling : public engine::Component {
public:
    bool IsToothFillingCompleted = false;
    int NumberOfGermsKilled = 0;
    std::vector<engine::Ref<engine::GameObject>> Germs;
    engine::Ref<engine::ParticleSystem> Particles;

    static inline engine::Ref<MiniGame_TeethFilling> instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("IsToothFillingCompleted", &MiniGame_TeethFilling::IsToothFillingCompleted)
            .field("NumberOfGermsKilled", &MiniGame_TeethFilling::NumberOfGermsKilled)
            .field("Germs", &MiniGame_TeethFilling::Germs)
            .field("Particles", &MiniGame_TeethFilling::Particles)
            .operation("EnableSimulation", &MiniGame_TeethFilling::EnableSimulation)
            .operation("ActiveNextTask", &MiniGame_TeethFilling::ActiveNextTask)
            .operation("OnDrag", &MiniGame_TeethFilling::OnDrag)
            .operation("OnEndDrag", &MiniGame_TeethFilling::OnEndDrag);
    }

    void Awake() override;
    // The germs start moving once the panel has opened.
    void EnableSimulation();
    // All germs are shot: the filling comes next.
    void ActiveNextTask();
    // The inner hole filler is pressed and released: painting starts and stops.
    void OnDrag();
    void OnEndDrag();
};
