#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/time/Tween.h"
#include "engine/base/Vec2.h"

// A piece of the tool puzzle. Dragged, it follows the pointer while the hint hand points at its
// outline; let go, it glides back. Dropped on the outline of its own name (tagged "Tool"), the
// placed tool appears where the piece is and the piece leaves the palette.
class PuzzleSceneDragHandler : public engine::Component {
public:
    static constexpr float kHandMoveSeconds = 0.1f;

    bool DisableDrag = false;
    float ComeBackspeed = 0.5f;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vec2 anchorPos{};
    bool isCollisionAllowed = false;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("DisableDrag", &PuzzleSceneDragHandler::DisableDrag)
            .field("ComeBackspeed", &PuzzleSceneDragHandler::ComeBackspeed)
            .field("anchorPos", &PuzzleSceneDragHandler::anchorPos)
            .field("isCollisionAllowed", &PuzzleSceneDragHandler::isCollisionAllowed);
    }

    void Start() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void OnEnableDrag();
    void PointHandAtOutline() const;
    bool IsOwnOutline(const engine::Collider2D& other) const;
    // The outline of the piece's own name that the piece's collider overlaps now, if any.
    engine::GameObject* OutlineUnderPiece() const;
    void Place(engine::GameObject& outline);

    std::weak_ptr<engine::Tween> comeBack_;
};
