/*
 * Holds back the button's calls until the parental gate has had its right answer.
 */
#include "game/frontend/GrownUpsButton.h"

#include "game/frontend/ParentalGate.h"

void GrownUpsButton::Ask() {
    ParentalGate::AskBeforeDoing([self = engine::Ref<GrownUpsButton>(this)] {
        // The button may be gone by the time the question is answered.
        if (!self) return;
        for (const engine::ClickBinding& call : self->onAnswered) call.Invoke(self->gameObject().Path());
    });
}
