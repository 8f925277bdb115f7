#pragma once
#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/base/Vec2.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/physics/Collision2D.h"
#include "engine/time/Routine.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class ParticleSystem;
class Tween;
}  // namespace engine
class GameManager;
class SoundManager;

// Makes a clinic tool (or a mini-game piece) draggable: it follows the pointer while dragged,
// its contacts act only during a drag, and on release it glides back to where the drag began.
// A piece whose job is done flies off to the right instead and is switched off.
class GameManagerDragHandler : public engine::Component {
public:
    // Brushing is done when this many dirt spots are gone, however many the mouth shows.
    static constexpr int kDirtSpotsToBrush = 22;

    bool DisableDrag = false;             // gliding back: no drag start or move
    bool ISDragPause = false;             // a sub-task runs: no drag events at all
    bool DragObjectiveCompleted = false;  // the next drag event sends the object off
    bool IsTaskCompleted = false;         // blocked until the grab handle is pressed again
    bool isCollisionAllowed = false;      // contacts count only while true
    float ComeBackspeed = 0.5f;           // seconds of the glide back
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vec2 anchorPos;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("DisableDrag", &GameManagerDragHandler::DisableDrag)
            .field("ISDragPause", &GameManagerDragHandler::ISDragPause)
            .field("DragObjectiveCompleted", &GameManagerDragHandler::DragObjectiveCompleted)
            .field("IsTaskCompleted", &GameManagerDragHandler::IsTaskCompleted)
            .field("isCollisionAllowed", &GameManagerDragHandler::isCollisionAllowed)
            .field("ComeBackspeed", &GameManagerDragHandler::ComeBackspeed)
            .optional("rectTransform", &GameManagerDragHandler::rectTransform)
            .field("anchorPos", &GameManagerDragHandler::anchorPos)
            .operation("FuncAfterDragEnd", &GameManagerDragHandler::FuncAfterDragEnd)
            .operation("cavityFilled", &GameManagerDragHandler::cavityFilled)
            .operation("onMaskImg", &GameManagerDragHandler::onMaskImg)
            .operation("onCompleteIceBag", &GameManagerDragHandler::onCompleteIceBag)
            .operation("delayForIceBag", &GameManagerDragHandler::delayForIceBag)
            .operation("onHoleFillingMinigame", &GameManagerDragHandler::onHoleFillingMinigame)
            .operation("startPlayGerms", &GameManagerDragHandler::startPlayGerms)
            .operation("startPlayGermsForGun", &GameManagerDragHandler::startPlayGermsForGun)
            .operation("resumeGamePlayAfterHoleFillingMiniGame",
                       &GameManagerDragHandler::resumeGamePlayAfterHoleFillingMiniGame)
            .operation("onCompleteTuserTask", &GameManagerDragHandler::onCompleteTuserTask)
            .operation("onXrayFound", &GameManagerDragHandler::onXrayFound)
            .operation("onXrayComplete", &GameManagerDragHandler::onXrayComplete)
            .operation("onCompleteWaterSuccion", &GameManagerDragHandler::onCompleteWaterSuccion)
            .operation("onCompleteOxygenPie", &GameManagerDragHandler::onCompleteOxygenPie)
            .operation("onEndBraces", &GameManagerDragHandler::onEndBraces)
            .operation("EnablePimples", &GameManagerDragHandler::EnablePimples)
            .operation("resumeAfterMegnifyingWork", &GameManagerDragHandler::resumeAfterMegnifyingWork)
            .operation("ResumeDragForPasteMaking", &GameManagerDragHandler::ResumeDragForPasteMaking);
    }

    void Start() override;
    void OnBeginDrag(engine::PointerEventData&) override;
    void OnDrag(engine::PointerEventData&) override;
    void OnEndDrag(engine::PointerEventData&) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

    // Ends the drag's effect: contacts off, glide back to the drag's start.
    void FuncAfterDragEnd();
    // 0.25 s after the sucker has emptied the cavity.
    void cavityFilled();

    // The ends of the sub-tasks that a touch starts, run after their delays or animations.
    void onMaskImg();
    void onCompleteIceBag();
    void delayForIceBag();
    void onHoleFillingMinigame();
    void startPlayGerms();
    void startPlayGermsForGun();
    void onCompleteTuserTask();
    void onXrayFound();
    void onCompleteWaterSuccion();
    void onCompleteOxygenPie();
    void EnablePimples();
    void ResumeDragForPasteMaking();

    // The mini-games and the braces choice hand the open step back through these.
    void resumeGamePlayAfterHoleFillingMiniGame();
    void onXrayComplete();
    void resumeAfterMegnifyingWork();
    void onEndBraces();

private:
    // One kind of tool wearing one kind of target away, a fade per physics step of contact.
    struct WearPair {
        const char* tool;
        const char* target;  // object name, or tag when `byTag`
        bool byTag;
        float fadeAmount;
        float fadeSeconds;
        void (GameManagerDragHandler::*whileWearing)(engine::GameObject& target);
        void (GameManagerDragHandler::*wornAway)(engine::GameObject& target);
        bool reportsToClinic;              // a clinic tool's step; the mini-games' pieces report to their game
        bool removedWhenFadedOut = false;  // also when a fade ends below zero, out of contact
    };
    static const WearPair kWearPairs[];

    bool DragBlocked() const { return DisableDrag || ISDragPause || IsTaskCompleted; }
    // The clinic's GameManager the tool reports to; without one in the scene a clinic tool still
    // moves but its contacts do nothing (said once).
    GameManager* Clinic();
    bool noClinicReported_ = false;
    void FollowPointer();
    // The inner hole filler let go: painting stops, and a finished filling sends it off.
    void FillingReleased();
    void OpenSwellingOrMaskTarget();
    void OnEnableDrag();
    void OnDragObectiveCompleted();

    bool Matches(const WearPair& pair, const engine::GameObject& target) const;
    static engine::Tween* WearStep(engine::GameObject& target, float amount, float seconds);
    void RemoveWhenFadedOut(engine::Tween& fade, engine::GameObject& target,
                            void (GameManagerDragHandler::*wornAway)(engine::GameObject&));

    void GermShot(engine::GameObject& germ);
    void GermKilled(engine::GameObject& germ);
    void PimpleRemoved(engine::GameObject& pimple);
    void TissueWiping(engine::GameObject& saliva);
    void SalivaWiped(engine::GameObject& saliva);
    void Brushing(engine::GameObject& dirt);
    void DirtBrushed(engine::GameObject& dirt);
    void Sucking(engine::GameObject& cavity);
    void CavitySucked(engine::GameObject& cavity);
    void WaterWiped(engine::GameObject& water);
    void Spraying(engine::GameObject& smell);
    void SmellCovered(engine::GameObject& smell);

    // Solid touches that start a sub-task.
    void TubeFilled(engine::GameObject& nozzle);
    void PartPlaced(engine::GameObject& outline);
    void CutBandage();
    void PutMaskOn(bool left);
    void CoolSwelling();
    void StartHoleFilling();
    void PickGrass(engine::GameObject& grass);
    void ScanCrack(engine::GameObject& crack);
    void SuckMouthWater(engine::GameObject& water);
    void GiveOxygen();
    void OpenBracesChoice();
    void AddIngredient(engine::GameObject& place);
    engine::Routine onCuttingBandageCompleted();
    engine::Routine MagnifyGlassWork();

    // The hint of the open step, and the picture of the current task.
    static engine::GameObject* StepHint();
    static engine::GameObject& TaskPicture();
    // Shows or hides the tool's own picture; its children stay as they are.
    void ShowTool(bool shown);
    // Opens a panel: it shows and its pop-up body grows in, then `then` runs.
    void PopUp(engine::GameObject& panel, void (GameManagerDragHandler::*then)());
    void SetPickingAnimation(bool on) const;
    engine::ParticleSystem* ParticlesOnChild(size_t index) const;
    // Completes the open step and its task.
    static void CompleteStepAndTask();
    static void PlayStarsAt(engine::Vec3 position);
    void SetChildActive(size_t index, bool active) const;
    static void Sound(void (SoundManager::*play)());

    std::weak_ptr<engine::Tween> glide_;
};
