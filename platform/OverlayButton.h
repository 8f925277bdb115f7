#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace platform {

// A button of a stand-in's overlay (the consent form): a click on its object's graphic runs its
// action. The overlays are made in code, so their buttons call code rather than named operations.
class OverlayButton : public engine::Component {
public:
    std::function<void()> onClick;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace platform
