#include "game/frontend/LoadingDots.h"

void LoadingDots::OnEnable() {
    DotParent = &gameObject();
    Dots.clear();
    for (size_t i = 0; i < DotParent->childCount(); ++i) Dots.emplace_back(DotParent->GetChild(i));
    onDots();
}

// The routine lights its first dot at once, so the dots are never all dark on a drawn frame.
void LoadingDots::onDots() {
    for (const auto& dot : Dots)
        if (dot) dot->SetActive(false);
    StartCoroutine("delay", delay());
}

engine::Routine LoadingDots::delay() {
    // With no dots the round would start again at once, and again, without end.
    if (Dots.empty()) co_return;
    for (const auto& dot : Dots) {
        if (dot) dot->SetActive(true);
        co_await engine::WaitForSeconds{dotsDelayTime};
    }
    onDots();
}
