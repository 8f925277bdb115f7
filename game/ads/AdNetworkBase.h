#pragma once
#include "engine/core/Component.h"

// What the ads manager needs of an ad network: start it, and ask whether a full-screen ad is ready
// (`doRequest`: start loading one when none is).
class AdNetworkBase : public engine::Component {
public:
    // Set once the network's SDK has told that it is up.
    bool isInitialized = false;

    virtual void Initialize() = 0;
    virtual bool HasInterstitial(bool doRequest) = 0;
    virtual bool HasRewarded(bool doRequest) = 0;
};
