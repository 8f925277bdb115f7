#pragma once
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/time/Routine.h"

// On the clinic's loading panel: each time the panel shows, and the network is reachable, asks for
// a paced interstitial 2 s later. A panel hidden before then asks for nothing.
class AdCaller : public engine::Component {
public:
    static constexpr float kDelaySeconds = 2.0f;
    static constexpr const char* kPlacement = "TestAds";

    // The last one that started.
    static inline engine::Ref<AdCaller> instance;

    template <class T>
    static void Reflect(engine::FieldTable<T>&) {}

    void Start() override;
    void OnEnable() override;

private:
    engine::Routine ShowAfterDelay();
};
