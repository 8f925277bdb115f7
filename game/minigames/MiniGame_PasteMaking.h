#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/base/Object.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"

// The toothpaste machine: a formula card drawn at random names three ingredients; poured in one
// after another they fill the mixer, the on button runs it, and the empty tube taken to the nozzle
// comes out full. The popup then closes and the clinic's brush shows its toothpaste.
class MiniGame_PasteMaking : public engine::Component {
public:
    static constexpr int kIngredients = 3;
    static constexpr float kMixtureGrowth = 0.3f;
    static constexpr float kMixingSeconds = 4;
    static constexpr float kTubeFillingSeconds = 1.5f;
    static constexpr float kShowTubeSeconds = 0.5f;
    static constexpr float kClosingSeconds = 1.5f;

    std::vector<engine::Ref<engine::GameObject>> Formulas;
    std::vector<engine::Ref<engine::Rigidbody2D>> RigiBodiesObjects;
    engine::Ref<engine::GameObject> IndicationHand;
    int ingredientsValue = 0;
    engine::Ref<engine::GameObject> MiniGamePanel;
    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> OnButton;
    engine::Ref<engine::GameObject> JuiceLid;
    engine::Ref<engine::GameObject> PasteMixtureImg;
    engine::Ref<engine::GameObject> EmptyPaste;
    engine::Ref<engine::GameObject> FilledPaste;
    engine::Ref<engine::GameObject> Nozel;
    engine::Ref<engine::ParticleSystem> particles;

    static inline engine::Ref<MiniGame_PasteMaking> instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("Formulas", &MiniGame_PasteMaking::Formulas)
            .field("RigiBodiesObjects", &MiniGame_PasteMaking::RigiBodiesObjects)
            .field("IndicationHand", &MiniGame_PasteMaking::IndicationHand)
            .field("ingredientsValue", &MiniGame_PasteMaking::ingredientsValue)
            .field("MiniGamePanel", &MiniGame_PasteMaking::MiniGamePanel)
            .field("PopUp", &MiniGame_PasteMaking::PopUp)
            .field("OnButton", &MiniGame_PasteMaking::OnButton)
            .field("JuiceLid", &MiniGame_PasteMaking::JuiceLid)
            .field("PasteMixtureImg", &MiniGame_PasteMaking::PasteMixtureImg)
            .field("EmptyPaste", &MiniGame_PasteMaking::EmptyPaste)
            .field("FilledPaste", &MiniGame_PasteMaking::FilledPaste)
            .field("Nozel", &MiniGame_PasteMaking::Nozel)
            .field("particles", &MiniGame_PasteMaking::particles)
            .operation("EnableRbSimulation", &MiniGame_PasteMaking::EnableRbSimulation)
            .operation("IngredientAdded", &MiniGame_PasteMaking::IngredientAdded)
            .operation("onPressMachineButton", &MiniGame_PasteMaking::onPressMachineButton)
            .operation("PasteFilled", &MiniGame_PasteMaking::PasteFilled)
            .operation("onCompletePasteMaking", &MiniGame_PasteMaking::onCompletePasteMaking)
            .operation("AddDelay", &MiniGame_PasteMaking::AddDelay)
            .operation("onCompleteMiniGame", &MiniGame_PasteMaking::onCompleteMiniGame)
            .operation("ResumeGameplay", &MiniGame_PasteMaking::ResumeGameplay);
    }

    void Awake() override;
    void Start() override;

    // Bound in the scene, once the popup is open: the panel's draggable parts get their physics.
    void EnableRbSimulation();
    // One ingredient has poured in; the third lights the on button.
    void IngredientAdded();
    // Bound to the on button: the machine mixes for a while, then the tube can be filled.
    void onPressMachineButton();
    // The empty tube has reached the nozzle.
    void PasteFilled();

private:
    void SetSimulated(bool simulated);
    void onCompletePasteMaking();
    void AddDelay();
    void onCompleteMiniGame();
    void ResumeGameplay();
};
