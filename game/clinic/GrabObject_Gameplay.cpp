/*
 * Adds tag-dependent effects after the base grab handling: a press can pause idle motion or start
 * fire, and release stops the fire, if a PlainDrag instance exists.
 */
#include "game/clinic/GrabObject_Gameplay.h"

#include "engine/animation/TweenAnimation.h"
#include "game/minigames/PlainDrag.h"

void GrabObject_Gameplay::OnMouseDown() {
    GrabTool::OnMouseDown();
    if (CompareTag("ActiveTool"))
        if (auto* idle = Held().GetComponent<engine::TweenAnimation>()) idle->Pause();
    if (CompareTag("Plane") && PlainDrag::Instace) PlainDrag::Instace->StartFire();
}

void GrabObject_Gameplay::OnMouseUp() {
    GrabTool::OnMouseUp();
    if (CompareTag("Plane") && PlainDrag::Instace) PlainDrag::Instace->StopFire();
}
