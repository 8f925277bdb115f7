#include "game/ads/AdCaller.h"

#include "engine/base/ProcessReset.h"
#include "game/ads/AdConstants.h"
#include "game/ads/AdsManager.h"

namespace {
const engine::ProcessReset reset([] { AdCaller::instance = nullptr; });
}  // namespace

void AdCaller::OnEnable() {
    if (AdConstants::InternetAvailable()) StartCoroutine("ShowAfterDelay", ShowAfterDelay());
}

engine::Routine AdCaller::ShowAfterDelay() {
    co_await engine::WaitForSeconds{kDelaySeconds};
    if (AdsManager* manager = AdsManager::Instance()) manager->ShowInterstitial(kPlacement);
}
