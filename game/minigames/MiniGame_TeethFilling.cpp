/*
 * Runs the cavity filling from the germ phase to the hand-over to the clinic. EnableSimulation
 * wakes the germs, and ActiveNextTask brings out the filler after a pause. Each drag then switches
 * painting on and runs a countdown kept in myProgress, which survives letting go, so several short
 * drags add up. When the countdown runs out, the canvas gives way to the filled tooth, Complete
 * waits and closes the popup, and delay resumes the clinic tool and resets the state for another
 * round.
 */
#include "game/minigames/MiniGame_TeethFilling.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/physics/MeshCollider.h"
#include "engine/assets/MeshRenderer.h"
#include "engine/core/Singleton.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/animation/Tweens.h"
#include "game/clinic/GameManager.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/frontend/SoundManager.h"
#include "game/minigames/CurrentClinicTool.h"

using engine::GameObject;

namespace {
// OnDrag starts and OnEndDrag stops the countdown under this one name, so both have to use the
// same key.
const char* const kFillingRoutine = "FillTeeth";
constexpr engine::Vec3 kGunHome{293, -728, 0};
constexpr engine::Vec3 kFillerHome{450, -710, 0};

// Takes the SoundManager method to call, so the check for a missing manager is written only once.
void Sound(void (SoundManager::*play)()) {
    if (SoundManager* sound = SoundManager::instance()) (sound->*play)();
}

// This game's popup is the second child of the manager's MiniGameKillingGerms panel, despite that
// panel's name.
GameObject* Popup() {
    GameManager* manager = GameManager::instance.get();
    return manager && manager->MiniGameKillingGerms ? manager->MiniGameKillingGerms->GetChild(1) : nullptr;
}

void ClearToolFlags(const engine::Ref<GameObject>& tool) {
    auto* handler = tool ? tool->GetComponent<GameManagerDragHandler>() : nullptr;
    if (!handler) return;
    handler->ISDragPause = false;
    handler->DragObjectiveCompleted = false;
}
}  // namespace

void MiniGame_TeethFilling::Awake() { engine::ClaimSingleton(instance, *this); }

void MiniGame_TeethFilling::Start() {
    for (auto& germ : Germs)
        if (germ) germ->simulated = false;
    if (teethFilling) {
        if (auto* renderer = teethFilling->GetComponent<engine::MeshRenderer>())
            renderer->sortingOrder = kCanvasSortingOrder;
        // The canvas starts as white with zero alpha, so nothing covers the cavity until the
        // filler paints.
        teethFilling->SetDrawingTexture(GenerateColoredTex(kCanvasSize, kCanvasSize, {1, 1, 1, 0}));
        // The mask is sized from the paint engine's own texture dimensions, read after the canvas
        // is set.
        teethFilling->lockMaskPixels = RoundHoleMask(teethFilling->texWidth, teethFilling->texHeight);
    }
    NumberOfGermsKilled = 0;
}

std::shared_ptr<engine::Texture2D> MiniGame_TeethFilling::GenerateColoredTex(int width, int height,
                                                                            engine::Color color) {
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
    const std::vector<engine::Color> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), color);
    texture->SetPixels(pixels);
    texture->Apply();
    texture->filterMode = engine::FilterMode::Point;
    return texture;
}

// The hole is round: the lock area is the ellipse that touches the four edges of the canvas, which
// the scene lays over the hole inside its rim.
std::vector<uint8_t> MiniGame_TeethFilling::RoundHoleMask(int width, int height) {
    // Four bytes are kept per pixel and only the first is set, which is why the index advances by
    // 4.
    std::vector<uint8_t> mask(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    const float halfWidth = static_cast<float>(width) / 2, halfHeight = static_cast<float>(height) / 2;
    size_t pixel = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, pixel += 4) {
            // Pixel centres are mapped to the range -1 to 1. On a 512 canvas the corner pixel
            // gives about -0.998 on both axes, a sum near 1.99, and stays 0; the middle of the
            // left edge gives about 0.996 and is set to 1.
            const float dx = (static_cast<float>(x) + 0.5f) / halfWidth - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / halfHeight - 1;
            if (dx * dx + dy * dy < 1) mask[pixel] = 1;
        }
    return mask;
}

void MiniGame_TeethFilling::EnableSimulation() {
    for (auto& germ : Germs) {
        if (!germ) continue;
        germ->simulated = true;
        if (auto* wobble = germ->GetComponent<engine::TweenAnimation>()) wobble->Play();
    }
}

void MiniGame_TeethFilling::ActiveNextTask() { Invoke("Delay", kFillerDelay); }

void MiniGame_TeethFilling::Delay() {
    if (HoleFiller) HoleFiller->SetActive(true);
}

// The filling material: a circle of the tooth pattern, aimed through the filler's tip, that paints
// only inside the hole: the canvas is square, the hole round.
void MiniGame_TeethFilling::OnDrag() {
    if (teethFilling) {
        teethFilling->SetVectorBrush(Painting::VectorBrush::Circle, kFillerRadius, kFillerRadius, {1, 1, 1, 1},
                                     _Teeth, false, false, true, false);
        teethFilling->raySource = point;
    }
    SetPainting(true);
    // The routine starts afresh with every drag but continues from the myProgress left by the last
    // one.
    StartCoroutine(kFillingRoutine, FillTeeth());
    Sound(&SoundManager::PlayfillingSound);
}

void MiniGame_TeethFilling::OnEndDrag() {
    SetPainting(false);
    Sound(&SoundManager::StopfillingSound);
    StopCoroutine(kFillingRoutine);
}

// The collider, the alternative ray and drawing switch together, so the canvas is set up for
// painting only during a drag.
void MiniGame_TeethFilling::SetPainting(bool painting) {
    if (!teethFilling) return;
    if (auto* collider = teethFilling->GetComponent<engine::MeshCollider>()) collider->SetEnabled(painting);
    teethFilling->useAlternativeRay = painting;
    teethFilling->drawEnabled = painting;
}

// Counts down in single precision: fifty steps of 0.02 leave a sliver above zero, so the filling
// is done on the 52nd pass, after 51 waits.
engine::Routine MiniGame_TeethFilling::FillTeeth() {
    while (myProgress > 0) {
        // Work is taken off before the wait, so letting go in mid-wait keeps that step. One
        // unbroken hold lasts 51 waits of 0.05 seconds, about 2.55 seconds.
        myProgress -= kWorkPerTick;
        co_await engine::WaitForSeconds{kTickSeconds};
    }
    // Complete runs under its own name, so the player letting go now stops only the countdown and
    // not the closing.
    StartCoroutine("Complete", Complete());
    if (fillTeeth) fillTeeth->SetActive(true);
    if (teethFilling) teethFilling->gameObject().SetActive(false);
}

engine::Routine MiniGame_TeethFilling::Complete() {
    Sound(&SoundManager::StopfillingSound);
    co_await engine::WaitForSeconds{kShowFilledSeconds};
    IsToothFillingCompleted = true;
    if (teethFilling) teethFilling->drawEnabled = false;
    // The popup starts to close about 1.1 seconds after the filling is done: 0.5 to show the
    // tooth, then 0.6 more.
    co_await engine::WaitForSeconds{kBeforeClosingSeconds};
    onCompleteMiniGame();
    Sound(&SoundManager::PlayParticleSound);
}

void MiniGame_TeethFilling::onCompleteMiniGame() {
    GameObject* popup = Popup();
    if (!popup) return delay();
    engine::Ref<MiniGame_TeethFilling> self(this);
    // The weak point of a delayed callback is its owner's lifetime, so the reference is tested
    // before delay runs.
    engine::Tweens::Scale(popup->transform(), 0, kPopupSeconds).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (self) self->delay();
    });
}

void MiniGame_TeethFilling::delay() {
    GameManager* manager = GameManager::instance.get();
    if (manager && manager->MiniGameKillingGerms) manager->MiniGameKillingGerms->SetActive(false);
    if (GameManagerDragHandler* tool = CurrentClinicToolHandler()) tool->resumeGamePlayAfterHoleFillingMiniGame();
    // The reset comes last, after the panel is hidden, so the tools and germs do not jump back in
    // view.
    ResetObjectValues();
}

// The canvas stays hidden with its paint, and the germs keep their physics with their wobble paused.
void MiniGame_TeethFilling::ResetObjectValues() {
    // The gun is shown and the filler hidden, because a round begins with the germ phase.
    if (gun) {
        gun->transform().SetLocalPosition(kGunHome);
        gun->SetActive(true);
    }
    if (HoleFiller) {
        HoleFiller->transform().SetLocalPosition(kFillerHome);
        HoleFiller->SetActive(false);
    }
    for (auto& body : Germs) {
        if (!body) continue;
        GameObject& germ = body->gameObject();
        if (auto* image = germ.GetComponent<engine::Image>()) image->color = {1, 1, 1, 1};
        if (auto* box = germ.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
        germ.transform().SetLocalScale({1, 1, 1});
        germ.SetActive(true);
    }
    if (fillTeeth) fillTeeth->SetActive(false);
    // Both tools lose their paused and completed flags, so neither starts the next round marked as
    // done.
    ClearToolFlags(HoleFiller);
    ClearToolFlags(gun);
    NumberOfGermsKilled = 0;
    // Left at or below zero, the countdown would end on the first drag of the next round without
    // any holding.
    myProgress = 1;
    IsToothFillingCompleted = false;
}
