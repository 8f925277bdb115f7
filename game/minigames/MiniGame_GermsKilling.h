#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/base/Object.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"

// The inside of the mouth under the magnifier: the germs are tapped away one tap each; after the
// fourth the wound liquid shows with the pimples' inner state, and each pimple is rubbed away with
// the pimple remover. The last pimple closes the popup and the clinic's magnifying step is done.
class MiniGame_GermsKilling : public engine::Component {
public:
    // The wound shows after this many germs, however many the picture holds.
    static constexpr int kGermsBeforeWound = 4;
    static constexpr float kBeforeClosingSeconds = 0.5f;
    static constexpr float kClosingSeconds = 1;

    int GermCount = 0;
    int PimpleCount = 0;
    engine::Ref<engine::GameObject> PopUp;
    std::vector<engine::Ref<engine::GameObject>> Pimples;
    std::vector<engine::Ref<engine::Rigidbody2D>> Rigidbodies;
    engine::Ref<engine::GameObject> WoundLiquid;
    engine::Ref<engine::ParticleSystem> Particles;

    static inline engine::Ref<MiniGame_GermsKilling> Instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("GermCount", &MiniGame_GermsKilling::GermCount)
            .field("PimpleCount", &MiniGame_GermsKilling::PimpleCount)
            .field("PopUp", &MiniGame_GermsKilling::PopUp)
            .field("Pimples", &MiniGame_GermsKilling::Pimples)
            .field("Rigidbodies", &MiniGame_GermsKilling::Rigidbodies)
            .field("WoundLiquid", &MiniGame_GermsKilling::WoundLiquid)
            .field("Particles", &MiniGame_GermsKilling::Particles)
            .operation("OnRbSimulation", &MiniGame_GermsKilling::OnRbSimulation)
            .operation("KillGerm", &MiniGame_GermsKilling::KillGerm)
            .operation("EnableWoundLiquid", &MiniGame_GermsKilling::EnableWoundLiquid)
            .operation("onWoundCompletelyFilled", &MiniGame_GermsKilling::onWoundCompletelyFilled)
            .operation("onCompleteMiniGame", &MiniGame_GermsKilling::onCompleteMiniGame);
    }

    void Awake() override;
    void Start() override;

    // The popup is open: its moving parts get their physics.
    void OnRbSimulation();
    // Bound to each germ's button with the germ's own image.
    void KillGerm(engine::Ref<engine::Image> Img);
    // Bound to each germ's button after `KillGerm`: the fourth germ opens the wound.
    void EnableWoundLiquid();
    // One pimple is gone; the last one closes the game a little later.
    void onWoundCompletelyFilled();

private:
    void SetSimulated(bool simulated);
    void onCompleteMiniGame();
    void delay();
};
