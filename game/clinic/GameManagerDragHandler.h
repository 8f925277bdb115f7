#pragma once
#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/base/Vec2.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Tween;
}
class SoundManager;

// Makes a clinic tool (or a mini-game piece) draggable: it follows the pointer while dragged,
// its contacts act only during a drag, and on release it glides back to where the drag began.
// A piece whose job is done flies off to the right instead and is switched off.
class GameManagerDragHandler : public engine::Component {
public:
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
            .field("rectTransform", &GameManagerDragHandler::rectTransform)
            .field("anchorPos", &GameManagerDragHandler::anchorPos)
            .operation("FuncAfterDragEnd", &GameManagerDragHandler::FuncAfterDragEnd)
            .operation("cavityFilled", &GameManagerDragHandler::cavityFilled);
    }

    void Start() override;
    void OnBeginDrag(engine::PointerEventData&) override;
    void OnDrag(engine::PointerEventData&) override;
    void OnEndDrag(engine::PointerEventData&) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Ends the drag's effect: contacts off, glide back to the drag's start.
    void FuncAfterDragEnd();
    // 0.25 s after the sucker has emptied the cavity.
    void cavityFilled();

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
    };
    static const WearPair kWearPairs[];

    bool DragBlocked() const { return DisableDrag || ISDragPause || IsTaskCompleted; }
    void FollowPointer();
    void OpenSwellingOrMaskTarget();
    void OnEnableDrag();
    void OnDragObectiveCompleted();

    bool Matches(const WearPair& pair, const engine::GameObject& target) const;
    // Fades the target's image by one step; true when it was already below zero (worn away).
    static bool WearStep(engine::GameObject& target, float amount, float seconds);

    void TissueWiping(engine::GameObject& saliva);
    void SalivaWiped(engine::GameObject& saliva);
    void Brushing(engine::GameObject& dirt);
    void DirtBrushed(engine::GameObject& dirt);
    void Sucking(engine::GameObject& cavity);
    void CavitySucked(engine::GameObject& cavity);
    void WaterWiped(engine::GameObject& water);
    void Spraying(engine::GameObject& smell);
    void SmellCovered(engine::GameObject& smell);

    // Completes the open step and its task.
    static void CompleteStepAndTask();
    static void PlayStarsAt(engine::Vec3 position);
    void SetChildActive(size_t index, bool active) const;
    static void Sound(void (SoundManager::*play)());

    std::weak_ptr<engine::Tween> glide_;
};
