#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/base/Object.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"

// The tooth maker behind the x-ray: loose tooth pieces are dragged onto the outlines of the same
// shape, where they snap in. When every piece is in, the popup and the grid close and the clinic's
// x-ray step is done.
class MiniGame_TeethMaker : public engine::Component {
public:
    static constexpr float kBeforeClosingSeconds = 1;
    static constexpr float kClosingSeconds = 1.5f;

    std::vector<engine::Ref<engine::Rigidbody2D>> Rb;
    engine::Ref<engine::ParticleSystem> Particles;
    int ToothPieceCount = 0;
    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> Grid;

    static inline engine::Ref<MiniGame_TeethMaker> Instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("Rb", &MiniGame_TeethMaker::Rb)
            .field("Particles", &MiniGame_TeethMaker::Particles)
            .field("ToothPieceCount", &MiniGame_TeethMaker::ToothPieceCount)
            .field("PopUp", &MiniGame_TeethMaker::PopUp)
            .field("Grid", &MiniGame_TeethMaker::Grid)
            .operation("EnableSimulation", &MiniGame_TeethMaker::EnableSimulation)
            .operation("onToothPlace", &MiniGame_TeethMaker::onToothPlace)
            .operation("onCompleteMiniGame", &MiniGame_TeethMaker::onCompleteMiniGame)
            .operation("delay", &MiniGame_TeethMaker::delay);
    }

    void Awake() override;
    void Start() override;

    // Bound in the scene, once the popup is open: the pieces get their physics.
    void EnableSimulation();
    // One piece has snapped into its outline; the last one closes the game a little later.
    void onToothPlace();

private:
    void SetSimulated(bool simulated);
    void onCompleteMiniGame();
    void delay();
};
