#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/time/Routine.h"

// The cooling mask on a swelling. The player rubs it with a finger: every frame of rubbing starts
// one more effect routine, and all of them keep swelling the mask a little and fading it until the
// rubbing left runs out; then the mask disappears and its step is complete.
class Mask : public engine::Component {
public:
    static constexpr float kRubPerPass = 0.001f;

    float _count = 1.0f;  // rubbing left, shared by all running effect routines
    bool LeftMask = false;
    bool CallSent = false;  // the mask step has been reported complete

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("_count", &Mask::_count)
            .field("LeftMask", &Mask::LeftMask)
            .field("CallSent", &Mask::CallSent)
            .operation("StopScaleEffects", &Mask::StopScaleEffects);
    }

    // Each frame the finger that pressed on the mask stays down, once the mask tool has put it on.
    void OnMouseDrag() override;
    // Stops every running effect routine (kept for the level designer; nothing calls it in play).
    void StopScaleEffects();

private:
    // The mask tool has put the mask on: its picture shows.
    bool IsOn() const;
    engine::Routine ScaleEffect();
    void Rubbed();
    void UsedUp();
    void MaskDone();
};
