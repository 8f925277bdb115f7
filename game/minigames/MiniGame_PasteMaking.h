#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"

// The toothpaste machine: ingredients go in, the tube is filled at the nozzle.
class MiniGame_PasteMaking : public engine::Component {
public:
    engine::Ref<engine::GameObject> IndicationHand;

    static inline engine::Ref<MiniGame_PasteMaking> instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("IndicationHand", &MiniGame_PasteMaking::IndicationHand)
            .operation("IngredientAdded", &MiniGame_PasteMaking::IngredientAdded)
            .operation("PasteFilled", &MiniGame_PasteMaking::PasteFilled);
    }

    void Awake() override;
    // An ingredient has gone into its place.
    void IngredientAdded();
    // The empty tube has been filled at the nozzle.
    void PasteFilled();
};
