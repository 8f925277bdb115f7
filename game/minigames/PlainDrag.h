#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/base/Object.h"
#include "engine/ui/RectTransform.h"

// The player's plane in the germ shooting: dragged left and right along its line, it fires one
// bullet from its pool every `fireDelay` seconds while the fire control is held.
class PlainDrag : public engine::Component {
public:
    // The plane's line: the drag is taken while the plane is within these x, and kept inside them.
    static constexpr float kReachX = 1.12f;
    static constexpr float kClampX = 1.11f;
    static constexpr float kLineY = -2.5f;

    bool AllowFire = false;
    bool IsAlreadyFirring = false;
    float fireDelay = 0.2f;
    int BulletNumber = 0;
    std::vector<engine::Ref<engine::GameObject>> Bullets;
    engine::Ref<engine::RectTransform> rectTransform;

    static inline engine::Ref<PlainDrag> Instace;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("AllowFire", &PlainDrag::AllowFire)
            .field("IsAlreadyFirring", &PlainDrag::IsAlreadyFirring)
            .field("fireDelay", &PlainDrag::fireDelay)
            .field("BulletNumber", &PlainDrag::BulletNumber)
            .field("Bullets", &PlainDrag::Bullets)
            .optional("rectTransform", &PlainDrag::rectTransform)
            .operation("StartFire", &PlainDrag::StartFire)
            .operation("StopFire", &PlainDrag::StopFire)
            .operation("ResetPlain", &PlainDrag::ResetPlain);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override;
    void OnEndDrag(engine::PointerEventData&) override {}

    // Bound to the plane's fire control: held down, released.
    void StartFire() { AllowFire = true; }
    void StopFire() { AllowFire = false; }
    // Stops the firing, for a new run.
    void ResetPlain();

private:
    void Fire();
    engine::Routine Delay();
};
