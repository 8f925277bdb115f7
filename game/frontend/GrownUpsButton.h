#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/ClickBinding.h"

// A button for grown-ups only, such as the privacy settings: pressed, it asks the scene's grown-ups'
// question, and only the right answer runs its calls.
class GrownUpsButton : public engine::Component {
public:
    std::vector<engine::ClickBinding> onAnswered;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("onAnswered", &GrownUpsButton::onAnswered).operation("Ask", &GrownUpsButton::Ask);
    }

    void Ask();
};
