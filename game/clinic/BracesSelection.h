#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "game/clinic/ChoicePanel.h"

// The braces choices: all of them are enabled each time the panel shows.
class BracesSelection : public engine::Component {
public:
    ChoicePanel::Buttons Buttons;

    static inline engine::Ref<BracesSelection> instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("Buttons", &BracesSelection::Buttons);
    }

    void Awake() override;
    void OnEnable() override;
};
