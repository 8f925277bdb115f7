#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// The loading overlay's dots: each time the dots are shown they light up one more every
// `dotsDelayTime` seconds (1, 2, ... N dots), then start again from one.
class LoadingDots : public engine::Component {
public:
    engine::Ref<engine::GameObject> DotParent;
    std::vector<engine::Ref<engine::GameObject>> Dots;
    float dotsDelayTime = 0;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.optional("DotParent", &LoadingDots::DotParent)
            .optional("Dots", &LoadingDots::Dots)
            .field("dotsDelayTime", &LoadingDots::dotsDelayTime);
    }

    void OnEnable() override;

private:
    void onDots();
    engine::Routine delay();
};
