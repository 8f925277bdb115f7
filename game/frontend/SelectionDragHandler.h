#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/time/Tween.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

// A standing patient of the waiting room: it grows while dragged, follows the pointer and walks
// back to its place when let go. Dropped on a chair (tagged "Chair") it sits down there: its seated
// form takes the chair and the next standing patient comes in.
class SelectionDragHandler : public engine::Component {
public:
    static constexpr float kScaleSeconds = 0.5f;

    bool DisableDrag = false;
    float ComeBackspeed = 0.5f;
    engine::Vec3 Scale{1, 1, 1};
    engine::Vec3 CurruntScale{1, 1, 1};
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vec2 anchorPos{};

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("DisableDrag", &SelectionDragHandler::DisableDrag)
            .field("ComeBackspeed", &SelectionDragHandler::ComeBackspeed)
            .field("Scale", &SelectionDragHandler::Scale)
            .field("CurruntScale", &SelectionDragHandler::CurruntScale)
            .field("anchorPos", &SelectionDragHandler::anchorPos);
    }

    void Start() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void OnEnableDrag();
    void SitOn(engine::GameObject& chair);

    std::weak_ptr<engine::Tween> comeBack_;
};
