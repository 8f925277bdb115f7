#include "game/clinic/GameManagerDragHandler.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/animation/Tweens.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "game/clinic/GameManager.h"
#include "game/clinic/GrabObject_Tool.h"
#include "game/frontend/SoundManager.h"

using engine::GameObject;
using engine::Vec3;

namespace {
// Brushing is done when this many dirt spots are gone, however many the mouth shows.
constexpr int kDirtSpotsToBrush = 22;
// The send-off flies the object out to this local x, off the right edge of the screen.
constexpr float kSendOffX = 1500;
constexpr float kSendOffSeconds = 1;
constexpr float kGunTurnSeconds = 0.2f;
constexpr float kGunFiringAngle = -20;

void EnableBoxCollider(GameObject* object) {
    if (!object) return;
    if (auto* collider = object->GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(true);
}

// The task the player is on, by the level's list (the tools that switch targets read it).
TaskList TaskOnHand(const GameManager& manager) {
    return manager.Levels[manager.LevelNumber].TaskToPerform[manager.CompletedTask];
}
}  // namespace

const GameManagerDragHandler::WearPair GameManagerDragHandler::kWearPairs[] = {
    {"tissue", "sliva", false, 0.2f, 0.5f, &GameManagerDragHandler::TissueWiping, &GameManagerDragHandler::SalivaWiped},
    {"Brush", "dirt", true, 0.8f, 0.5f, &GameManagerDragHandler::Brushing, &GameManagerDragHandler::DirtBrushed},
    {"sucker", "cavity", false, 0.1f, 1.0f, &GameManagerDragHandler::Sucking, &GameManagerDragHandler::CavitySucked},
    {"tissueInner", "water", false, 0.1f, 1.0f, &GameManagerDragHandler::TissueWiping,
     &GameManagerDragHandler::WaterWiped},
    {"Perfume", "smell", false, 0.2f, 0.8f, &GameManagerDragHandler::Spraying, &GameManagerDragHandler::SmellCovered},
};

void GameManagerDragHandler::Start() {
    IsTaskCompleted = false;
    rectTransform = GetComponent<engine::RectTransform>();
}

void GameManagerDragHandler::OnBeginDrag(engine::PointerEventData&) {
    if (DragBlocked()) return;
    anchorPos = transform().localPosition().xy();
    if (DragObjectiveCompleted) OnDragObectiveCompleted();
    if (name() == "gun") {
        engine::Tweens::Rotate(transform(), kGunFiringAngle, kGunTurnSeconds);
        SetChildActive(1, true);
    }
    if (CompareTag("GameplayTool")) GameManager::instance->EnableIndicationForTool(true);
    if (name() == "Perfume") {
        SetChildActive(1, false);
        SetChildActive(2, true);
    }
}

void GameManagerDragHandler::OnDrag(engine::PointerEventData&) {
    if (DragBlocked()) return;
    FollowPointer();
    isCollisionAllowed = true;
    gameObject().SetAsLastSibling();
    if (DragObjectiveCompleted) OnDragObectiveCompleted();
    OpenSwellingOrMaskTarget();
}

void GameManagerDragHandler::OnEndDrag(engine::PointerEventData&) {
    if (ISDragPause || IsTaskCompleted) return;
    FuncAfterDragEnd();
    if (name() == "gun") {
        engine::Tweens::Rotate(transform(), 0, kGunTurnSeconds);
        SetChildActive(1, false);
    }
    if (CompareTag("GameplayTool")) GameManager::instance->EnableIndicationForTool(false);
    if (name() == "Brush") {
        SetChildActive(2, false);
        SetChildActive(1, true);
        Sound(&SoundManager::StopTeethbrushSound);
    }
    if (name() == "Perfume") {
        SetChildActive(1, true);
        SetChildActive(2, false);
    }
    if (name() == "sucker") {
        SetChildActive(2, false);
        SetChildActive(3, false);
        Sound(&SoundManager::stopCleaningSound);
    }
    if (name() == "tissueInner" || name() == "tissue") Sound(&SoundManager::StopTissueSound);
}

void GameManagerDragHandler::FollowPointer() {
    Vec3 world = engine::Camera::main()->ScreenToWorldPoint(engine::Input::mousePosition());
    transform().SetPosition({world.x, world.y, 0});
}

// The mask and the ice bag act on the side of the face the current task names; that side's
// collider comes on with the first move of the drag.
void GameManagerDragHandler::OpenSwellingOrMaskTarget() {
    const bool mask = name() == "MaskSplash";
    if ((!mask && name() != "IceBag") || !GameManager::instance) return;
    GameManager& manager = *GameManager::instance;
    const TaskList side = TaskOnHand(manager);
    if (side == TaskList::SwellingRight)
        EnableBoxCollider(mask ? manager.RightMask.get() : manager.AllTask[2].DefectedImage.get());
    if (side == TaskList::SwellingLeft)
        EnableBoxCollider(mask ? manager.LeftMask.get() : manager.AllTask[1].DefectedImage.get());
    if (mask && manager.IndicationForMask && manager.IndicationForMask->activeSelf())
        manager.IndicationForMask->SetActive(false);
}

void GameManagerDragHandler::FuncAfterDragEnd() {
    DisableDrag = true;
    ISDragPause = false;
    isCollisionAllowed = false;
    // A release during the glide starts a new one; only the newest may end the return.
    if (auto previous = glide_.lock()) previous->Kill();
    engine::Ref<GameManagerDragHandler> self(this);
    glide_ = engine::Tweens::MoveLocal(transform(), {anchorPos.x, anchorPos.y, 0}, ComeBackspeed)
                 .SetEase(engine::Ease::OutSine)
                 .OnComplete([self] {
                     if (self) self->OnEnableDrag();
                 })
                 .shared_from_this();
    if (DragObjectiveCompleted) OnDragObectiveCompleted();
}

void GameManagerDragHandler::OnEnableDrag() {
    DisableDrag = false;
    if (CompareTag("ActiveTool"))
        if (auto* idle = GetComponent<engine::TweenAnimation>()) idle->Play();
    if (gameObject().childCount() == 0) return;
    if (auto* handle = gameObject().GetChild(0)->GetComponent<GrabObject_Tool>()) handle->setChildPos();
}

// The send-off keeps the object's world y as its local y, as the pieces are laid out.
void GameManagerDragHandler::OnDragObectiveCompleted() {
    ISDragPause = true;
    engine::Ref<GameObject> object(&gameObject());
    engine::Tweens::MoveLocal(transform(), {kSendOffX, transform().position().y, 0}, kSendOffSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([object] {
            if (object) object->SetActive(false);
        });
}

void GameManagerDragHandler::OnTriggerStay2D(engine::Collider2D& other) {
    if (!isCollisionAllowed) return;
    GameObject& target = other.gameObject();
    for (const WearPair& pair : kWearPairs) {
        if (!Matches(pair, target)) continue;
        if (WearStep(target, pair.fadeAmount, pair.fadeSeconds))
            (this->*pair.wornAway)(target);
        else
            (this->*pair.whileWearing)(target);
        return;
    }
}

void GameManagerDragHandler::OnTriggerExit2D(engine::Collider2D& other) {
    if (!isCollisionAllowed) return;
    if (name() == "sucker" && other.gameObject().name() == "cavity") {
        SetChildActive(2, false);
        SetChildActive(3, false);
    }
}

bool GameManagerDragHandler::Matches(const WearPair& pair, const GameObject& target) const {
    return name() == pair.tool && (pair.byTag ? target.CompareTag(pair.target) : target.name() == pair.target);
}

// Nothing clamps the alpha: the fades drive it below zero, and that is what "worn away" means.
bool GameManagerDragHandler::WearStep(GameObject& target, float amount, float seconds) {
    auto* image = target.GetComponent<engine::Image>();
    const float alpha = image->color.a;
    if (alpha < 0) return true;
    engine::Tweens::Fade(*image, alpha - amount, seconds);
    return false;
}

void GameManagerDragHandler::TissueWiping(GameObject&) {
    Sound(&SoundManager::PlayTissueSound);
}

void GameManagerDragHandler::SalivaWiped(GameObject& saliva) {
    const Task& task = GameManager::instance->AllTask[GameManager::instance->CurrentTask];
    task.DefectedImage->SetActive(false);
    if (task.ClearedImage) task.ClearedImage->SetActive(true);
    ISDragPause = true;
    FuncAfterDragEnd();
    CompleteStepAndTask();
    const Vec3 at = saliva.transform().position();
    PlayStarsAt({at.x, at.y, 0});
    Sound(&SoundManager::StopTissueSound);
    Sound(&SoundManager::PlayParticleSound);
}

void GameManagerDragHandler::Brushing(GameObject&) {
    SetChildActive(1, false);
    SetChildActive(2, true);
    Sound(&SoundManager::PlayTeethbrushSound);
}

void GameManagerDragHandler::DirtBrushed(GameObject& dirt) {
    dirt.SetActive(false);
    GameManager& manager = *GameManager::instance;
    manager.TotalToothoff += 1;
    PlayStarsAt(dirt.transform().position());
    Sound(&SoundManager::PlayParticleSound);
    if (manager.TotalToothoff != kDirtSpotsToBrush) return;
    ISDragPause = true;
    FuncAfterDragEnd();
    SetChildActive(2, false);
    CompleteStepAndTask();
    Sound(&SoundManager::StopTeethbrushSound);
}

void GameManagerDragHandler::Sucking(GameObject&) {
    SetChildActive(2, true);
    SetChildActive(3, true);
    Sound(&SoundManager::playCleaningSound);
}

// The sucker stays blocked after the cavity is empty: its next step needs a fresh grab.
void GameManagerDragHandler::CavitySucked(GameObject& cavity) {
    cavity.SetActive(false);
    FuncAfterDragEnd();
    ISDragPause = true;
    IsTaskCompleted = true;
    SetChildActive(2, false);
    SetChildActive(3, false);
    Sound(&SoundManager::stopCleaningSound);
    Invoke("cavityFilled", 0.25f);
}

void GameManagerDragHandler::cavityFilled() {
    ISDragPause = false;
    CompleteStepAndTask();
}

void GameManagerDragHandler::WaterWiped(GameObject& water) {
    water.GetComponent<engine::Collider2D>()->SetEnabled(false);
    const Vec3 at = water.transform().position();
    PlayStarsAt({at.x, at.y, 0});
    Sound(&SoundManager::PlayParticleSound);
    Sound(&SoundManager::StopTissueSound);
    ISDragPause = true;
    FuncAfterDragEnd();
    CompleteStepAndTask();
}

void GameManagerDragHandler::Spraying(GameObject&) {
    Sound(&SoundManager::PlayPerfumeSound);
}

void GameManagerDragHandler::SmellCovered(GameObject&) {
    ISDragPause = true;
    SetChildActive(1, true);
    SetChildActive(2, false);
    FuncAfterDragEnd();
    CompleteStepAndTask();
    Sound(&SoundManager::StopPerfumeSound);
}

void GameManagerDragHandler::CompleteStepAndTask() {
    GameManager::instance->toolTaskCompleted(true);
    GameManager::instance->taskCompleted();
}

void GameManagerDragHandler::PlayStarsAt(Vec3 position) {
    auto& stars = GameManager::instance->StarsParticle;
    stars->transform().SetPosition(position);
    stars->Play();
}

// Tools leave out the children they do not use.
void GameManagerDragHandler::SetChildActive(size_t index, bool active) const {
    if (GameObject* child = gameObject().GetChild(index)) child->SetActive(active);
}

void GameManagerDragHandler::Sound(void (SoundManager::*play)()) {
    if (SoundManager* sound = SoundManager::instance()) (sound->*play)();
}
