#include "game/clinic/GrabObject_Gameplay.h"

#include "engine/animation/TweenAnimation.h"

void GrabObject_Gameplay::OnMouseDown() {
    GrabTool::OnMouseDown();
    if (!CompareTag("ActiveTool")) return;
    if (auto* idle = Held().GetComponent<engine::TweenAnimation>()) idle->Pause();
}
