/*
 * Holds the buttons of the perfume choice panel and a static reference through which other code
 * can reach the panel once Awake has claimed it.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "game/clinic/ChoicePanel.h"

// The perfume choices.
class Minigame_PerfumeSelection : public engine::Component {
public:
    ChoicePanel::Buttons Buttons;

    static inline engine::Ref<Minigame_PerfumeSelection> instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("Buttons", &Minigame_PerfumeSelection::Buttons);
    }

    void Awake() override;
};
