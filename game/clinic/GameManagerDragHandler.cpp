/*
 * Turns a draggable clinic tool or mini-game piece into the actions it performs on what it
 * touches. The pointer handlers move the object, open contacts while it is dragged and glide it
 * back to where it was picked up. Trigger contacts wear a target's picture away through the
 * kWearPairs table, and solid touches start timed sub-tasks chosen by the names or tags of both
 * objects. A sub-task holds the tool with ISDragPause, waits on an Invoke, tween or coroutine,
 * then calls FuncAfterDragEnd to release it and reports to GameManager. The manager's CurruntTool,
 * CurrentTask and CompletedTask decide which hint and picture a handler works on, so handlers
 * finish with those before they report.
 */
#include "game/clinic/GameManagerDragHandler.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/animation/Tweens.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "game/clinic/GameManager.h"
#include "game/clinic/GrabObject_Tool.h"
#include "game/frontend/SoundManager.h"
#include "game/minigames/GermManager.h"
#include "game/minigames/MiniGame_GermsKilling.h"
#include "game/minigames/MiniGame_PasteMaking.h"
#include "game/minigames/MiniGame_TeethFilling.h"
#include "game/minigames/MiniGame_TeethMaker.h"

using engine::GameObject;
using engine::Vec3;

namespace {
// The send-off flies the object out to this local x, off the right edge of the screen.
constexpr float kSendOffX = 1500;
constexpr float kSendOffSeconds = 1;
constexpr float kGunTurnSeconds = 0.2f;
constexpr float kGunFiringAngle = -20;
// The germ shrinks towards the gun's own scale less this, whatever its size.
constexpr float kGermShrink = 0.3f;
constexpr float kPopUpSeconds = 1;
constexpr float kBandageCutSeconds = 4.5f;
constexpr float kBandageFadeSeconds = 1;
constexpr float kBandageFallSeconds = 1.6f;
constexpr float kLeftMaskSeconds = 0.5f;
constexpr float kRightMaskSeconds = 0.8f;
// Times both the growth of the hint and the fade of the swelling, so the two end together; it is
// also the plain wait when the step has no hint.
constexpr float kIceSeconds = 3;
constexpr float kIceHintStartScale = 0.85f;
constexpr float kIceHintEndScale = 1.1f;
constexpr float kIceMeltedSeconds = 1;
constexpr float kFillerSeconds = 2;
constexpr float kTweezerSeconds = 1.2f;
constexpr float kXRayFindSeconds = 3.5f;
constexpr float kXRayPulseSeconds = 1;
constexpr float kWaterSuctionSeconds = 2.5f;
constexpr float kOxygenSeconds = 4;
constexpr float kMagnifyDelay = 0.5f;
constexpr float kIngredientSeconds = 2;
constexpr float kPartTurnSeconds = 0.5f;
// Which hole filling of the visit opens the cavity filling; the others open the germ shooting.
constexpr int kCavityFillingTurn = 1;

// Takes a null object or one without a box collider and does nothing, so callers can pass an
// optional slot's pointer straight in.
void EnableBoxCollider(GameObject* object) {
    if (!object) return;
    if (auto* collider = object->GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(true);
}

void SetChildOf(GameObject& object, size_t index, bool active) {
    if (GameObject* child = object.GetChild(index)) child->SetActive(active);
}

// Keeps the target's x and y but puts the effect at z 0, whatever depth the target has.
void PlaceAt(engine::ParticleSystem& particles, const GameObject& at) {
    const Vec3 position = at.transform().position();
    particles.transform().SetPosition({position.x, position.y, 0});
    particles.Play();
}

// The live mini-game a hand-over reaches, or a message naming what the scene lacks.
template <class Game>
Game* Live(const engine::Ref<Game>& slot, const char* name) {
    // Logs on each call that finds the slot empty and still returns null, so callers have to test
    // the result before using it.
    if (!slot) engine::Log::Error(std::string("The clinic hands over to ") + name + ", which the scene lacks");
    return slot.get();
}

// The task the player is on, by the level's list (the tools that switch targets read it).
TaskList TaskOnHand(const GameManager& manager) {
    // Both indices are used unchecked: LevelNumber must name an existing level and CompletedTask a
    // task still open in it.
    return manager.Levels[manager.LevelNumber].TaskToPerform[manager.CompletedTask];
}
}  // namespace

// A row gives the tool, its target, whether the target is matched by tag, the alpha taken per
// contact and the seconds that fade lasts. Then come the handler for each contact that starts a
// fade, the handler for a worn-away target, and whether a GameManager is required. The last flag,
// set just for the brush, lets a target that fades out after the tool has left count as well. A
// new tool of this kind needs a row and its handlers, not a new branch in OnTriggerStay2D.
const GameManagerDragHandler::WearPair GameManagerDragHandler::kWearPairs[] = {
    {"pimpleRemover", "pimple", false, 0.3f, 0.5f, nullptr, &GameManagerDragHandler::PimpleRemoved, false},
    {"gun", "germ", false, 0.2f, 0.2f, &GameManagerDragHandler::GermShot, &GameManagerDragHandler::GermKilled, false},
    {"tissue", "sliva", false, 0.2f, 0.5f, &GameManagerDragHandler::TissueWiping, &GameManagerDragHandler::SalivaWiped,
     true},
    {"Brush", "dirt", true, 0.8f, 0.5f, &GameManagerDragHandler::Brushing, &GameManagerDragHandler::DirtBrushed, true,
     true},
    {"sucker", "cavity", false, 0.1f, 1.0f, &GameManagerDragHandler::Sucking, &GameManagerDragHandler::CavitySucked,
     true},
    {"tissueInner", "water", false, 0.1f, 1.0f, &GameManagerDragHandler::TissueWiping,
     &GameManagerDragHandler::WaterWiped, true},
    {"Perfume", "smell", false, 0.2f, 0.8f, &GameManagerDragHandler::Spraying, &GameManagerDragHandler::SmellCovered,
     true},
};

void GameManagerDragHandler::Start() {
    IsTaskCompleted = false;
    rectTransform = GetComponent<engine::RectTransform>();
}

// Acts as the gate in front of the handlers that use GameManager::instance without a test of their
// own. The missing manager is logged once per tool, because contacts can ask many times a second.
GameManager* GameManagerDragHandler::Clinic() {
    if (GameManager::instance) return GameManager::instance.get();
    if (!noClinicReported_)
        engine::Log::Error("GameManagerDragHandler on '" + gameObject().Path() +
                           "': the scene has no GameManager; the tool's contacts do nothing");
    noClinicReported_ = true;
    return nullptr;
}

void GameManagerDragHandler::OnBeginDrag(engine::PointerEventData&) {
    if (DragBlocked()) return;
    // Remembered before the first move, this is the local position FuncAfterDragEnd glides the
    // object back to.
    anchorPos = transform().localPosition().xy();
    // An object whose objective was reached since the last grab is sent off the screen now.
    if (DragObjectiveCompleted) OnDragObectiveCompleted();
    if (name() == "gun") {
        engine::Tweens::Rotate(transform(), kGunFiringAngle, kGunTurnSeconds);
        SetChildActive(1, true);
    }
    if (name() == "holefillerInner")
        if (auto* filling = Live(MiniGame_TeethFilling::instance, "MiniGame_TeethFilling")) {
            filling->OnDrag();
            if (filling->IsToothFillingCompleted) DragObjectiveCompleted = true;
        }
    if (CompareTag("GameplayTool"))
        if (GameManager* clinic = Clinic()) clinic->EnableIndicationForTool(true);
    if (name() == "Perfume") {
        SetChildActive(1, false);
        SetChildActive(2, true);
    }
}

void GameManagerDragHandler::OnDrag(engine::PointerEventData&) {
    if (DragBlocked()) return;
    FollowPointer();
    // Contacts count from the first move of a drag until FuncAfterDragEnd clears this flag, so an
    // object resting on a target, or gliding home over one, does nothing.
    isCollisionAllowed = true;
    gameObject().SetAsLastSibling();
    if (name() == "holefillerInner" && MiniGame_TeethFilling::instance &&
        MiniGame_TeethFilling::instance->IsToothFillingCompleted)
        DragObjectiveCompleted = true;
    if (DragObjectiveCompleted) OnDragObectiveCompleted();
    OpenSwellingOrMaskTarget();
}

// While a sub-task holds the tool, letting go is ignored here: no glide starts, and the sub-task's
// own ending calls FuncAfterDragEnd later. An object already flying off after its objective is
// left alone in the same way.
void GameManagerDragHandler::OnEndDrag(engine::PointerEventData&) {
    if (ISDragPause || IsTaskCompleted) return;
    FuncAfterDragEnd();
    if (name() == "gun") {
        engine::Tweens::Rotate(transform(), 0, kGunTurnSeconds);
        SetChildActive(1, false);
    }
    if (name() == "holefillerInner") FillingReleased();
    if (CompareTag("GameplayTool"))
        if (GameManager* clinic = Clinic()) clinic->EnableIndicationForTool(false);
    // Puts the brush back to its resting look: Brushing swapped child 1 for child 2 on contact,
    // and the release swaps them back.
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

// OnEndDrag has already started the glide home when this runs, so a flag set here is acted on
// later, for instance at the next grab. The mini-game hears of the release first, since that call
// may be what completes the filling.
void GameManagerDragHandler::FillingReleased() {
    MiniGame_TeethFilling* filling = MiniGame_TeethFilling::instance.get();
    if (!filling || !filling->gameObject().activeInHierarchy()) return;
    filling->OnEndDrag();
    if (filling->IsToothFillingCompleted) DragObjectiveCompleted = true;
}

// Without a pointer position the object stays where it is.
void GameManagerDragHandler::FollowPointer() {
    if (const auto world = engine::Camera::PointerWorldPoint()) transform().SetPosition(*world);
}

// The mask and the ice bag act on the side of the face the current task names; that side's
// collider comes on with the first move of the drag.
void GameManagerDragHandler::OpenSwellingOrMaskTarget() {
    const bool mask = name() == "MaskSplash";
    if ((!mask && name() != "IceBag") || !GameManager::instance) return;
    GameManager& manager = *GameManager::instance;
    // Read anew on each move, so the same tool opens the right cheek in one task and the left
    // cheek in another.
    const TaskList side = TaskOnHand(manager);
    // The mask has its own target objects on the manager, while the ice bag aims at the swelling
    // pictures in fixed places of AllTask: entry 2 for the right side, entry 1 for the left.
    // Reordering that list would open the wrong collider.
    if (side == TaskList::SwellingRight)
        EnableBoxCollider(mask ? manager.RightMask.get() : manager.AllTask[2].DefectedImage.get());
    if (side == TaskList::SwellingLeft)
        EnableBoxCollider(mask ? manager.LeftMask.get() : manager.AllTask[1].DefectedImage.get());
    if (mask && manager.IndicationForMask && manager.IndicationForMask->activeSelf())
        manager.IndicationForMask->SetActive(false);
}

// Releases the object from a drag or a sub-task: contacts close at once, the pause is lifted, and
// DisableDrag stays set until the glide has landed. Because ISDragPause is cleared here, a handler
// that wants the tool held for longer must set it after this call, as CavitySucked does.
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
    // Comes last so that the ISDragPause set by the send-off is not wiped by the reset above.
    if (DragObjectiveCompleted) OnDragObectiveCompleted();
}

// Ends the return begun in FuncAfterDragEnd: the object can be dragged again, a tool tagged
// ActiveTool resumes its idle animation, and the handle on its first child is put in place.
void GameManagerDragHandler::OnEnableDrag() {
    DisableDrag = false;
    if (CompareTag("ActiveTool"))
        if (auto* idle = GetComponent<engine::TweenAnimation>()) idle->Play();
    // The next line uses child 0 without a test, so objects without children must leave here.
    if (gameObject().childCount() == 0) return;
    if (auto* handle = gameObject().GetChild(0)->GetComponent<GrabObject_Tool>()) handle->setChildPos();
}

// The send-off keeps the object's world y as its local y, as the pieces are laid out.
void GameManagerDragHandler::OnDragObectiveCompleted() {
    // Makes OnEndDrag return early, so a release during the flight does not pull the object back
    // to its old place.
    ISDragPause = true;
    engine::Ref<GameObject> object(&gameObject());
    engine::Tweens::MoveLocal(transform(), {kSendOffX, transform().position().y, 0}, kSendOffSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([object] {
            if (object) object->SetActive(false);
        });
}

// Wears a target down for as long as the dragged tool stays on it. The first matching row handles
// the contact and ends the search. For example, a pimple at alpha 0.2 gets a fade towards -0.1;
// once its alpha has passed below zero, the next contact gets no fade from WearStep and calls
// PimpleRemoved instead.
void GameManagerDragHandler::OnTriggerStay2D(engine::Collider2D& other) {
    if (!isCollisionAllowed) return;
    GameObject& target = other.gameObject();
    for (const WearPair& pair : kWearPairs) {
        if (!Matches(pair, target)) continue;
        // Tested before the fade starts, so without a GameManager the target keeps its picture
        // instead of vanishing with nobody to report to.
        if (pair.reportsToClinic && !Clinic()) return;
        engine::Tween* fade = WearStep(target, pair.fadeAmount, pair.fadeSeconds);
        if (!fade) {
            (this->*pair.wornAway)(target);
            return;
        }
        if (pair.whileWearing) (this->*pair.whileWearing)(target);
        if (pair.removedWhenFadedOut) RemoveWhenFadedOut(*fade, target, pair.wornAway);
        return;
    }
}

void GameManagerDragHandler::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isCollisionAllowed) return;
    GameObject& target = other.gameObject();
    // An ingredient and the place it is poured at carry the same name, which is how the two are
    // paired.
    if (target.name() == name() && CompareTag("Ingredient")) AddIngredient(target);
    if (name() == "magnify" && target.name() == "smell" && Clinic()) {
        StartCoroutine("MagnifyGlassWork", MagnifyGlassWork());
        Sound(&SoundManager::PlayMagnifySound);
    }
}

// Switches off what Sucking showed as soon as the sucker leaves the cavity, even though the drag
// goes on.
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
// Returns the new fade, or null when the target was already worn away.
engine::Tween* GameManagerDragHandler::WearStep(GameObject& target, float amount, float seconds) {
    // The Image is used without a test, so an object named or tagged as a target in kWearPairs
    // must have one.
    auto* image = target.GetComponent<engine::Image>();
    const float alpha = image->color.a;
    // An alpha of exactly 0 does not count yet: the germ, for instance, gets one more fade, from 0
    // to -0.2, and is killed on a contact after that.
    if (alpha < 0) return nullptr;
    return &engine::Tweens::Fade(*image, alpha - amount, seconds);
}

// A fade still running after the tool has left can take the target to nothing; a target that
// vanished that way still counts, or clean-looking teeth would never finish the step.
void GameManagerDragHandler::RemoveWhenFadedOut(engine::Tween& fade, GameObject& target,
                                                void (GameManagerDragHandler::*wornAway)(GameObject&)) {
    engine::Ref<GameManagerDragHandler> self(this);
    engine::Ref<GameObject> faded(&target);
    fade.OnComplete([self, faded, wornAway] {
        // The handler for dirt switches the spot off, so when several fades on one spot end, or a
        // contact got there first, the spot is counted once.
        if (!self || !faded || !faded->activeSelf()) return;
        // A fade that stops above zero leaves the spot to be brushed again. With 0.8 taken per
        // contact, a single touch at alpha 1 ends at 0.2 and removes nothing, while one at 0.5
        // aims for -0.3 and does.
        if (faded->GetComponent<engine::Image>()->color.a <= 0) (self.get()->*wornAway)(*faded);
    });
}

// The gun's own scale, not the germ's, sets how small a hit germ gets.
void GameManagerDragHandler::GermShot(GameObject& germ) {
    // With the gun at scale 1, a hit germ shrinks to 0.7 in x and y.
    const Vec3 gun = transform().localScale();
    engine::Tweens::Scale(germ.transform(), Vec3{gun.x - kGermShrink, gun.y - kGermShrink, 0}, 0.5f);
}

void GameManagerDragHandler::GermKilled(GameObject& germ) {
    // Switched off first, so the dying germ cannot be hit and counted a second time.
    germ.GetComponent<engine::Collider2D>()->SetEnabled(false);
    if (auto* wobble = germ.GetComponent<engine::TweenAnimation>()) wobble->Pause();
    if (auto* filling = Live(MiniGame_TeethFilling::instance, "MiniGame_TeethFilling")) {
        if (filling->Particles) PlaceAt(*filling->Particles, germ);
        filling->NumberOfGermsKilled += 1;
        // The count lives in the mini-game and is compared with its whole germ list, so a germ
        // missing from that list, or listed but never shot, would upset the finish.
        if (filling->NumberOfGermsKilled == static_cast<int>(filling->Germs.size())) {
            // The gun is sent off at its next drag move or release, both of which read this flag.
            DragObjectiveCompleted = true;
            filling->ActiveNextTask();
            SetChildActive(1, false);
        }
    }
    Sound(&SoundManager::PlayMonsterKillSound);
    Sound(&SoundManager::PlayParticleSound);
    germ.SetActive(false);
}

// The pimple is hidden even if the mini-game is missing; the burst and the count of wounds need
// the live game.
void GameManagerDragHandler::PimpleRemoved(GameObject& pimple) {
    pimple.SetActive(false);
    SetChildOf(pimple, 0, false);
    auto* germs = Live(MiniGame_GermsKilling::Instance, "MiniGame_GermsKilling");
    if (!germs) return;
    if (germs->Particles) {
        germs->Particles->transform().SetPosition(pimple.transform().position());
        germs->Particles->Play();
    }
    germs->onWoundCompletelyFilled();
}

void GameManagerDragHandler::TissueWiping(GameObject&) {
    Sound(&SoundManager::PlayTissueSound);
}

void GameManagerDragHandler::SalivaWiped(GameObject& saliva) {
    const Task& task = GameManager::instance->AllTask[GameManager::instance->CurrentTask];
    // The task's pictures are switched before the step is reported, because the report may move
    // the manager on to another task.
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
    // An exact match rather than a minimum, so spots brushed beyond the required number do not
    // report the step again.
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
    // Set after FuncAfterDragEnd, which would otherwise clear it; the hold lasts until
    // cavityFilled runs a quarter of a second later.
    ISDragPause = true;
    IsTaskCompleted = true;
    SetChildActive(2, false);
    SetChildActive(3, false);
    Sound(&SoundManager::stopCleaningSound);
    // Invoke is given the method as text, so renaming the method means changing this string too;
    // the same holds for the other delayed calls.
    Invoke("cavityFilled", 0.25f);
}

void GameManagerDragHandler::cavityFilled() {
    ISDragPause = false;
    CompleteStepAndTask();
}

void GameManagerDragHandler::WaterWiped(GameObject& water) {
    // The wiped water object stays active, so switching off its collider is what keeps it from
    // being wiped and reported twice.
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
    // Closes contacts before the step is reported. The smell keeps its collider, so without this
    // the next contact would report the step again.
    FuncAfterDragEnd();
    CompleteStepAndTask();
    Sound(&SoundManager::StopPerfumeSound);
}

// Uses the manager without a test: the contact handlers that lead here have passed the Clinic()
// gate. It reports the step first, then the task.
void GameManagerDragHandler::CompleteStepAndTask() {
    GameManager::instance->toolTaskCompleted(true);
    GameManager::instance->taskCompleted();
}

// One star effect serves the whole clinic, so each call moves it from where it last played.
void GameManagerDragHandler::PlayStarsAt(Vec3 position) {
    auto& stars = GameManager::instance->StarsParticle;
    stars->transform().SetPosition(position);
    stars->Play();
}

// Tools leave out the children they do not use.
void GameManagerDragHandler::SetChildActive(size_t index, bool active) const {
    if (GameObject* child = gameObject().GetChild(index)) child->SetActive(active);
}

// Takes the sound as a member function so that one null test covers them all; a scene without a
// SoundManager plays silently.
void GameManagerDragHandler::Sound(void (SoundManager::*play)()) {
    if (SoundManager* sound = SoundManager::instance()) (sound->*play)();
}

// --- Sub-tasks started by a solid touch -------------------------------------------------------

void GameManagerDragHandler::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (!isCollisionAllowed || !collision.gameObject) return;
    GameObject& other = *collision.gameObject;
    const std::string& tool = name();
    const std::string& target = other.name();
    // The mini-games' pieces report to their game; the clinic's sub-tasks need its GameManager.
    if (tool == "emptyTube" && target == "fillingNozel") TubeFilled(other);
    // Both pieces carry the tag. The contact gate above lets the dragged one react, so the other
    // piece is taken as the outline.
    if (CompareTag("parts") && other.CompareTag("parts")) PartPlaced(other);
    // Asks for the manager only after names have matched, so a touch that means nothing never logs
    // the missing GameManager.
    const auto clinic = [this](bool touched) { return touched && Clinic(); };
    if (clinic(tool == "scissor" && target == "bandageCollider")) CutBandage();
    if (clinic(tool == "MaskSplash" && (target == "left_mask" || target == "right_mask")))
        PutMaskOn(target == "left_mask");
    if (clinic(tool == "IceBag" && (target == "left_swell" || target == "right_swell"))) CoolSwelling();
    if (clinic(tool == "holefiller" && target == "HoleToFill")) StartHoleFilling();
    // Matches by the start of the name, so tweezers with different endings share one action.
    if (clinic(tool.starts_with("tweezer_") && target == "grass")) PickGrass(other);
    if (clinic(tool == "XRay" && target == "crack")) ScanCrack(other);
    if (clinic(tool == "SuckWater" && target == "MouthWater")) SuckMouthWater(other);
    if (clinic(tool == "Oxygen" && target == "OxygenCol")) GiveOxygen();
    if (clinic(tool == "braces" && target == "Brace")) OpenBracesChoice();
}

void GameManagerDragHandler::TubeFilled(GameObject& nozzle) {
    SetChildOf(nozzle, 0, true);
    SetChildOf(nozzle, 2, true);
    if (auto* paste = Live(MiniGame_PasteMaking::instance, "MiniGame_PasteMaking")) paste->PasteFilled();
    gameObject().SetActive(false);
}

// A part fits an outline that shows the same picture.
void GameManagerDragHandler::PartPlaced(GameObject& outline) {
    auto* mine = GetComponent<engine::Image>();
    auto* theirs = outline.GetComponent<engine::Image>();
    // A wrong outline changes nothing, and the part can be dragged on to another one.
    if (!mine || !theirs || mine->sprite != theirs->sprite) return;
    // The outline's own picture becomes the placed part, turned upright, while the dragged piece
    // is switched off below.
    theirs->SetEnabled(true);
    engine::Tweens::RotateLocal(outline.transform(), 0, kPartTurnSeconds);
    if (auto* maker = Live(MiniGame_TeethMaker::Instance, "MiniGame_TeethMaker")) {
        if (maker->Particles) PlaceAt(*maker->Particles, outline);
        maker->onToothPlace();
    }
    Sound(&SoundManager::PlayParticleSound);
    gameObject().SetActive(false);
}

void GameManagerDragHandler::CutBandage() {
    // Keeps the scissors from touching the bandage again during the cut.
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    ShowTool(false);
    ISDragPause = true;
    if (GameObject* hint = StepHint())
        if (auto* animator = hint->GetComponent<engine::Animator>()) animator->SetBool("Cut", true);
    GameManager& manager = *GameManager::instance;
    // The bandage is looked up by CompletedTask here and again in onCuttingBandageCompleted, so
    // both reach the same picture as long as that count does not change during the cut.
    if (GameObject* strip = manager.AllTask[static_cast<size_t>(manager.CompletedTask)].DefectedImage->GetChild(0))
        if (auto* animator = strip->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    Sound(&SoundManager::PlayScissorSound);
    StartCoroutine("onCuttingBandageCompleted", onCuttingBandageCompleted());
}

// The cut strip hangs on for a moment, then the bandage fades and the strip falls away.
engine::Routine GameManagerDragHandler::onCuttingBandageCompleted() {
    co_await engine::WaitForSeconds{kBandageCutSeconds};
    GameManager& manager = *GameManager::instance;
    GameObject& bandage = *manager.AllTask[static_cast<size_t>(manager.CompletedTask)].DefectedImage;
    if (auto* image = bandage.GetComponent<engine::Image>())
        engine::Tweens::ColorTo(*image, {1, 1, 1, 0}, kBandageFadeSeconds);
    if (GameObject* strip = bandage.GetChild(0))
        if (auto* body = strip->GetComponent<engine::Rigidbody2D>())
            body->constraints = engine::RigidbodyConstraints2D::None;
    co_await engine::WaitForSeconds{kBandageFallSeconds};
    ISDragPause = false;
    ShowTool(true);
    // StepHint follows CurruntTool, so the hint is hidden before the reports below can open
    // another step.
    if (GameObject* hint = StepHint()) hint->SetActive(false);
    FuncAfterDragEnd();
    // Here the task is reported before the step, the reverse of CompleteStepAndTask.
    GameManager::instance->taskCompleted();
    GameManager::instance->toolTaskCompleted(true);
}

// The mask on the face is a separate object whose Image is switched on here; the dragged tool
// hides its own Image until onMaskImg brings it back and sends it home.
void GameManagerDragHandler::PutMaskOn(bool left) {
    GameManager& manager = *GameManager::instance;
    manager.EnableIndicationForTool(false);
    ShowTool(false);
    GameObject& mask = left ? *manager.LeftMask : *manager.RightMask;
    if (auto* image = mask.GetComponent<engine::Image>()) image->SetEnabled(true);
    if (auto& indicator = left ? manager.LeftMaskIndicator : manager.RightMaskIndicator) indicator->SetActive(true);
    ISDragPause = true;
    Invoke("onMaskImg", left ? kLeftMaskSeconds : kRightMaskSeconds);
}

// The step stays open until the mask is rubbed off.
void GameManagerDragHandler::onMaskImg() {
    ShowTool(true);
    GameManager::instance->toolTaskCompleted(false);
    FuncAfterDragEnd();
}

// The hint turns into the ice pack on the cheek and grows while the swelling fades. A step without
// a hint shows no ice pack but cools for as long, rather than waiting for a growth that never ends.
void GameManagerDragHandler::CoolSwelling() {
    ISDragPause = true;
    ShowTool(false);
    Sound(&SoundManager::PlayIceSound);
    GameObject* hint = StepHint();
    if (hint) {
        // The hint's own animation is ended so that it does not compete with the growth started
        // below.
        if (auto* animation = hint->GetComponent<engine::TweenAnimation>()) animation->Kill();
        if (auto* image = hint->GetComponent<engine::Image>()) image->color = {255, 255, 255, 1};
        hint->transform().SetLocalScale(Vec3{kIceHintStartScale, kIceHintStartScale, kIceHintStartScale});
        engine::Ref<GameManagerDragHandler> self(this);
        engine::Tweens::Scale(hint->transform(), kIceHintEndScale, kIceSeconds).OnComplete([self] {
            if (self) self->onCompleteIceBag();
        });
    } else {
        Invoke("onCompleteIceBag", kIceSeconds);
    }
    if (auto* image = TaskPicture().GetComponent<engine::Image>())
        engine::Tweens::ColorTo(*image, {1, 1, 1, 0}, kIceSeconds);
    if (hint) SetChildOf(*hint, 0, true);
}

void GameManagerDragHandler::onCompleteIceBag() {
    if (GameObject* hint = StepHint()) SetChildOf(*hint, 0, false);
    Invoke("delayForIceBag", kIceMeltedSeconds);
}

void GameManagerDragHandler::delayForIceBag() {
    if (GameObject* hint = StepHint()) hint->SetActive(false);
    ShowTool(true);
    // TaskPicture and StepHint look up the manager's current indices, so both objects are hidden
    // before the step is reported.
    TaskPicture().SetActive(false);
    CompleteStepAndTask();
    FuncAfterDragEnd();
}

void GameManagerDragHandler::StartHoleFilling() {
    ISDragPause = true;
    // Child 4 stays on through the wait and the panel's growth; startPlayGerms or
    // startPlayGermsForGun switches it off.
    SetChildActive(4, true);
    Invoke("onHoleFillingMinigame", kFillerSeconds);
    Sound(&SoundManager::PlayFillerSound);
}

// The hole fillings of a visit take turns: germ shooting, cavity filling, then germ shooting.
void GameManagerDragHandler::onHoleFillingMinigame() {
    GameManager& manager = *GameManager::instance;
    // From a counter of 0, the first filling opens MiniGamePlane, the second, at 1, opens
    // MiniGameKillingGerms, and from 2 on it is MiniGamePlane again.
    if (manager.FillingMiniGameToShow == kCavityFillingTurn) {
        PopUp(*manager.MiniGameKillingGerms, &GameManagerDragHandler::startPlayGermsForGun);
    } else {
        PopUp(*manager.MiniGamePlane, &GameManagerDragHandler::startPlayGerms);
        if (auto* germs = Live(GermManager::instance, "GermManager")) germs->resetPlaneValue();
    }
    manager.FillingMiniGameToShow += 1;
}

void GameManagerDragHandler::startPlayGerms() {
    SetChildActive(4, false);
    if (auto* germs = Live(GermManager::instance, "GermManager")) germs->PlayGerms();
}

void GameManagerDragHandler::startPlayGermsForGun() {
    SetChildActive(4, false);
    if (auto* filling = GameManager::instance->MiniGameKillingGerms->GetComponent<MiniGame_TeethFilling>())
        filling->EnableSimulation();
    else
        engine::Log::Error(
            "The clinic hands over to the MiniGame_TeethFilling on MiniGameKillingGerms, which it lacks");
}

// Ends the hold begun in StartHoleFilling, which lasts through the whole mini-game: the hole's
// picture goes, the step and task are reported and the tool glides home.
void GameManagerDragHandler::resumeGamePlayAfterHoleFillingMiniGame() {
    GameManager::instance->EnableIndicationForTool(false);
    TaskPicture().SetActive(false);
    CompleteStepAndTask();
    FuncAfterDragEnd();
}

// The tweezers stay blocked after picking: their next step needs a fresh grab.
void GameManagerDragHandler::PickGrass(GameObject& grass) {
    ISDragPause = true;
    IsTaskCompleted = true;
    grass.SetActive(false);
    // Hides the tweezers' own picture while child 1 plays the picking movement in their place.
    ShowTool(false);
    SetChildActive(1, true);
    SetPickingAnimation(true);
    Sound(&SoundManager::PlayTweezerSound);
    Invoke("onCompleteTuserTask", kTweezerSeconds);
}

void GameManagerDragHandler::onCompleteTuserTask() {
    ShowTool(true);
    SetChildActive(1, false);
    SetPickingAnimation(false);
    FuncAfterDragEnd();
    CompleteStepAndTask();
}

void GameManagerDragHandler::SetPickingAnimation(bool on) const {
    if (GameObject* picking = gameObject().GetChild(1))
        if (auto* animator = picking->GetComponent<engine::Animator>()) animator->SetBool("On", on);
}

// The scanner pulses until the crack has shown itself. A crack without a picture shows nothing, but
// the scan takes as long and the tooth maker still opens, so the step can be finished.
void GameManagerDragHandler::ScanCrack(GameObject& crack) {
    ISDragPause = true;
    if (auto* image = crack.GetComponent<engine::Image>()) {
        engine::Ref<GameManagerDragHandler> self(this);
        engine::Tweens::Fade(*image, 1, kXRayFindSeconds).OnComplete([self] {
            if (self) self->onXrayFound();
        });
    } else {
        engine::Log::Error("The x-ray found the crack '" + crack.Path() +
                           "', which has no Image to show; the tooth maker opens without it");
        Invoke("onXrayFound", kXRayFindSeconds);
    }
    // The loop has no end of its own; onXrayFound stops it. With 1 second each way and a search of
    // 3.5 seconds, the pulse is caught about halfway through its fourth pass.
    engine::Tweens::Scale(transform(), 1, kXRayPulseSeconds)
        .SetEase(engine::Ease::InOutBack)
        .SetLoops(-1, engine::LoopType::Yoyo);
    Sound(&SoundManager::PlayScanerSound);
}

void GameManagerDragHandler::onXrayFound() {
    engine::Tweens::Pause(gameObject());  // the transform's tweens: the pulse stops where it is
    // The scanner stays paused while the tooth maker is open; onXrayComplete releases it and
    // reports the step.
    GameManager::instance->MiniGameTeethAssembling->SetActive(true);
}

void GameManagerDragHandler::onXrayComplete() {
    FuncAfterDragEnd();
    CompleteStepAndTask();
}

// The manager's waterSuckerobject stands in for the tool, whose picture and child 1 are hidden for
// the 2.5 seconds of suction and then restored.
void GameManagerDragHandler::SuckMouthWater(GameObject& water) {
    ISDragPause = true;
    ShowTool(false);
    SetChildActive(1, false);
    GameManager::instance->waterSuckerobject->SetActive(true);
    if (auto* animator = water.GetComponent<engine::Animator>()) animator->SetEnabled(true);
    Invoke("onCompleteWaterSuccion", kWaterSuctionSeconds);
}

void GameManagerDragHandler::onCompleteWaterSuccion() {
    GameManager::instance->waterSuckerobject->SetActive(false);
    ShowTool(true);
    SetChildActive(1, true);
    FuncAfterDragEnd();
    CompleteStepAndTask();
}

void GameManagerDragHandler::GiveOxygen() {
    ISDragPause = true;
    ShowTool(false);
    GameManager::instance->OxygenPipe->SetActive(true);
    Invoke("onCompleteOxygenPie", kOxygenSeconds);
}

// Undoes what GiveOxygen set up four seconds earlier, with the pipe gone and the tool visible
// again before the step is reported.
void GameManagerDragHandler::onCompleteOxygenPie() {
    FuncAfterDragEnd();
    GameManager::instance->OxygenPipe->SetActive(false);
    ShowTool(true);
    CompleteStepAndTask();
}

// The braces tool waits on the teeth while the player chooses; the step stays open.
void GameManagerDragHandler::OpenBracesChoice() {
    ISDragPause = true;
    GameManager& manager = *GameManager::instance;
    PopUp(*manager.BracesPopUp, nullptr);
    manager.toolTaskCompleted(false);
}

// Closes the step that OpenBracesChoice reported as merely paused, and frees the tool it was
// holding.
void GameManagerDragHandler::onEndBraces() {
    FuncAfterDragEnd();
    CompleteStepAndTask();
}

// --- Sub-tasks started by a trigger touch ---------------------------------------------------

engine::Routine GameManagerDragHandler::MagnifyGlassWork() {
    co_await engine::WaitForSeconds{kMagnifyDelay};
    // Set after the wait, so the glass is not held during the first half second of the touch.
    ISDragPause = true;
    PopUp(*GameManager::instance->InnerMouthMiniGame, &GameManagerDragHandler::EnablePimples);
}

void GameManagerDragHandler::EnablePimples() {
    if (auto* germs = Live(MiniGame_GermsKilling::Instance, "MiniGame_GermsKilling")) germs->OnRbSimulation();
}

// The magnifying step does not complete its task; the perfume that follows does.
void GameManagerDragHandler::resumeAfterMegnifyingWork() {
    FuncAfterDragEnd();
    GameManager::instance->InnerMouthMiniGame->SetActive(false);
    GameManager::instance->toolTaskCompleted(true);
}

void GameManagerDragHandler::AddIngredient(GameObject& place) {
    ISDragPause = true;
    // The place takes its ingredient once; with the collider off, a second touch cannot pour it
    // again.
    if (auto* collider = place.GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    SetChildOf(place, 0, true);
    if (auto* pour = ParticlesOnChild(1)) pour->Play();
    if (auto* animation = GetComponent<engine::TweenAnimation>()) animation->Play();
    if (auto* paste = Live(MiniGame_PasteMaking::instance, "MiniGame_PasteMaking"))
        if (paste->IndicationHand) paste->IndicationHand->SetActive(false);
    Invoke("ResumeDragForPasteMaking", kIngredientSeconds);
}

// Runs two seconds after the touch: pouring and movement stop, the paste game counts the
// ingredient, and only then does the ingredient glide home.
void GameManagerDragHandler::ResumeDragForPasteMaking() {
    if (auto* pour = ParticlesOnChild(1)) pour->Stop();
    if (auto* animation = GetComponent<engine::TweenAnimation>()) animation->Kill();
    if (auto* paste = Live(MiniGame_PasteMaking::instance, "MiniGame_PasteMaking")) paste->IngredientAdded();
    FuncAfterDragEnd();
}

// --- Common pieces --------------------------------------------------------------------------

GameObject* GameManagerDragHandler::StepHint() {
    const GameManager& manager = *GameManager::instance;
    return manager.UseabletoolsList[static_cast<size_t>(manager.CurruntTool)].ToolHint.get();
}

// Returns a reference, so the current task must have a DefectedImage.
GameObject& GameManagerDragHandler::TaskPicture() {
    const GameManager& manager = *GameManager::instance;
    return *manager.AllTask[static_cast<size_t>(manager.CurrentTask)].DefectedImage;
}

// Switches just the Image. The object and its children stay active, which is how PickGrass can
// show child 1 while the tool itself is hidden.
void GameManagerDragHandler::ShowTool(bool shown) {
    if (auto* image = GetComponent<engine::Image>()) image->SetEnabled(shown);
}

// Expects the part that grows as the panel's second child; a panel without one is simply shown,
// and `then` does not run. The growth starts from whatever scale the body has at that moment, and
// `then` waits for its end so that play does not begin in a half-open panel.
void GameManagerDragHandler::PopUp(GameObject& panel, void (GameManagerDragHandler::*then)()) {
    panel.SetActive(true);
    GameObject* body = panel.GetChild(1);
    if (!body) return;
    engine::Tween& growth = engine::Tweens::Scale(body->transform(), 1, kPopUpSeconds).SetEase(engine::Ease::OutBack);
    if (!then) return;
    engine::Ref<GameManagerDragHandler> self(this);
    growth.OnComplete([self, then] {
        if (self) (self.get()->*then)();
    });
}

// Null when either the child or its particle system is absent, in which case the callers skip the
// pouring effect.
engine::ParticleSystem* GameManagerDragHandler::ParticlesOnChild(size_t index) const {
    GameObject* child = gameObject().GetChild(index);
    return child ? child->GetComponent<engine::ParticleSystem>() : nullptr;
}
