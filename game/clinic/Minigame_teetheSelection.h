/*
 * Holds the buttons of the replacement tooth panel and a static reference through which other code
 * can reach the panel once Awake has claimed it.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "game/clinic/ChoicePanel.h"

// The replacement tooth choices.
class Minigame_teetheSelection : public engine::Component {
public:
    ChoicePanel::Buttons teethBtns;

    static inline engine::Ref<Minigame_teetheSelection> instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("teethBtns", &Minigame_teetheSelection::teethBtns);
    }

    void Awake() override;
};
