/*
 * Drives the toothpaste machine as a chain of steps, each unlocking the next: ingredients enable
 * the on button, the button starts a timed mix, and the end of the mix makes the empty tube
 * draggable. Once the tube is reported at the nozzle, the rest runs by itself through delayed
 * calls until ResumeGameplay reports the finished task to the clinic. The delayed calls name their
 * methods by string, and Reflect registers those same names, so a rename has to change both.
 */
#include "game/minigames/MiniGame_PasteMaking.h"

#include "engine/ui/Button.h"
#include "engine/base/Random.h"
#include "engine/core/Singleton.h"
#include "engine/animation/TweenAnimation.h"
#include "game/clinic/GameManager.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/frontend/SoundManager.h"

using engine::GameObject;

namespace {
// These are positions in the scene objects' child lists, so reordering the children there changes
// what gets switched on or off.
constexpr size_t kCardHintChild = 4;
constexpr size_t kButtonGlowChild = 0;
constexpr size_t kTubeHintChild = 1;
constexpr size_t kFinishedPasteChild = 1;

engine::TweenAnimation* AnimationOf(const engine::Ref<GameObject>& object) {
    return object ? object->GetComponent<engine::TweenAnimation>() : nullptr;
}

void SetChildActive(const engine::Ref<GameObject>& object, size_t index, bool active) {
    if (GameObject* child = object ? object->GetChild(index) : nullptr) child->SetActive(active);
}

void PlayParticleSound() {
    if (SoundManager* sound = SoundManager::instance()) sound->PlayParticleSound();
}
}  // namespace

void MiniGame_PasteMaking::Awake() { engine::ClaimSingleton(instance, *this); }

// The last card of the set is never drawn.
void MiniGame_PasteMaking::Start() {
    SetSimulated(false);
    if (Formulas.empty()) return;
    const auto& card = Formulas[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(Formulas.size()) - 2))];
    if (!card) return;
    card->SetActive(true);
    // Only the drawn card's hint is kept, so the hand always belongs to the formula on show.
    IndicationHand = card->GetChild(kCardHintChild);
}

void MiniGame_PasteMaking::SetSimulated(bool simulated) {
    for (auto& body : RigiBodiesObjects)
        if (body) body->simulated = simulated;
}

void MiniGame_PasteMaking::EnableRbSimulation() { SetSimulated(true); }

void MiniGame_PasteMaking::IngredientAdded() {
    ingredientsValue += 1;
    if (PasteMixtureImg) {
        engine::Transform& mixture = PasteMixtureImg->transform();
        // Growth is added, not multiplied: three ingredients add 0.9 to each axis of the starting
        // scale.
        mixture.SetLocalScale(mixture.localScale() + engine::Vec3{kMixtureGrowth, kMixtureGrowth, kMixtureGrowth});
    }
    // Only the third ingredient lights the button; a further one would still grow the mixture but
    // not light it again.
    if (ingredientsValue != kIngredients || !OnButton) return;
    if (auto* button = OnButton->GetComponent<engine::Button>()) button->SetEnabled(true);
    SetChildActive(OnButton, kButtonGlowChild, true);
}

// The button stays enabled: pressing it again runs the machine again.
void MiniGame_PasteMaking::onPressMachineButton() {
    SetChildActive(OnButton, kButtonGlowChild, false);
    if (auto* lid = AnimationOf(JuiceLid)) lid->Play();
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlayPowerSound();
        sound->PlayJuicerSound();
    }
    Invoke("onCompletePasteMaking", kMixingSeconds);
}

void MiniGame_PasteMaking::onCompletePasteMaking() {
    if (auto* stirring = AnimationOf(PasteMixtureImg)) stirring->Pause();
    if (!EmptyPaste) return;
    // The tube's drag handler is enabled only here, after the four seconds of mixing.
    if (auto* tube = EmptyPaste->GetComponent<GameManagerDragHandler>()) tube->SetEnabled(true);
    SetChildActive(EmptyPaste, kTubeHintChild, true);
}

// From here the closing runs on timers: 1.5 seconds of filling, 0.5 to show the tube and 1.5 for
// the popup, so ResumeGameplay comes about 3.5 seconds later.
void MiniGame_PasteMaking::PasteFilled() { Invoke("AddDelay", kTubeFillingSeconds); }

void MiniGame_PasteMaking::AddDelay() {
    if (FilledPaste) FilledPaste->SetActive(true);
    SetChildActive(Nozel, 0, false);
    SetChildActive(Nozel, 2, false);
    if (particles && Nozel) {
        particles->transform().SetPosition(Nozel->transform().position());
        particles->Play();
    }
    PlayParticleSound();
    Invoke("onCompleteMiniGame", kShowTubeSeconds);
}

void MiniGame_PasteMaking::onCompleteMiniGame() {
    // Running the popup's animation in reverse closes it; the panel is switched off only after the
    // closing delay, which leaves that time to play.
    if (auto* popup = AnimationOf(PopUp)) popup->PlayBackwards();
    Invoke("ResumeGameplay", kClosingSeconds);
}

// The brush of the open step comes back with the finished toothpaste on it.
void MiniGame_PasteMaking::ResumeGameplay() {
    if (MiniGamePanel) MiniGamePanel->SetActive(false);
    GameManager* manager = GameManager::instance.get();
    if (!manager) return;
    manager->toolTaskCompleted(true);
    // CurruntTool is read after toolTaskCompleted, so any change that call makes to the index
    // would decide which tool shows the paste.
    const auto& tool = manager->UseabletoolsList[static_cast<size_t>(manager->CurruntTool)].ToolObject;
    GameObject* paste = tool ? tool->GetChild(kFinishedPasteChild) : nullptr;
    if (!paste) return;
    paste->SetActive(true);
    if (manager->StarsParticle) {
        manager->StarsParticle->transform().SetPosition(paste->transform().position());
        manager->StarsParticle->Play();
    }
    PlayParticleSound();
}
