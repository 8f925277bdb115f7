#include "apps/AdRequestAudit.h"

#include <algorithm>
#include <array>

#include "engine/base/Preferences.h"
#include "engine/time/Time.h"
#include "game/consent_analytics/ConsentManager.h"
#include "platform/AdmobSdk.h"
#include "platform/DesktopAdmobSdk.h"
#include "platform/DesktopConsentSdk.h"
#include "platform/DesktopMaxSdk.h"
#include "platform/MaxSdk.h"

namespace {
platform::DesktopAdmobSdk* Admob() { return dynamic_cast<platform::DesktopAdmobSdk*>(&platform::AdmobSdk::Current()); }
platform::DesktopMaxSdk* Max() { return dynamic_cast<platform::DesktopMaxSdk*>(&platform::MaxSdk::Current()); }
}  // namespace

void AdRequestAudit::Watch() {
    if (ConsentManager::IsFetching.load())
        fetchingSeen_ = true;
    else if (fetchingSeen_ && !gatheredAfter_)
        gatheredAfter_ = engine::Time::frameCount();
}

bool AdRequestAudit::ConsentAllowsPersonalizing() {
    using Status = platform::ConsentSdk::ConsentStatus;
    const Status status = platform::ConsentSdk::Current().CurrentStatus();
    // A service that never answered (Unknown) gave no consent.
    if (status == Status::NotRequired) return true;
    if (status == Status::Unknown) return false;
    const std::string purposes = engine::Preferences::GetString(platform::DesktopConsentSdk::kPurposeConsentsKey, "");
    constexpr std::array<size_t, 7> kNeeded{1, 2, 3, 4, 7, 9, 10};  // TCF purpose numbers
    return std::all_of(kNeeded.begin(), kNeeded.end(),
                       [&](size_t purpose) { return purposes.size() >= purpose && purposes[purpose - 1] == '1'; });
}

std::optional<std::string> AdRequestAudit::TooEarly(const std::string& what, long frame) const {
    if (gatheredAfter_ && frame > *gatheredAfter_) return std::nullopt;
    return what + " at frame " + std::to_string(frame) + ", before consent was gathered" +
           (gatheredAfter_ ? " (at frame " + std::to_string(*gatheredAfter_) + ")" : " (it never was)");
}

std::optional<std::string> AdRequestAudit::Problem() const {
    const bool personalizing = ConsentAllowsPersonalizing();
    if (const auto* admob = Admob())
        for (const auto& request : admob->Requests()) {
            const std::string what = "an AdMob request for " + request.adUnit;
            if (auto early = TooEarly(what, request.frame)) return early;
            const auto npa = request.request.extras.find("npa");
            if (!personalizing && (npa == request.request.extras.end() || npa->second != "1"))
                return what + " at frame " + std::to_string(request.frame) +
                       " asked for personalized ads, which the stored consent does not allow";
        }
    if (const auto* max = Max())
        for (const auto& load : max->Loads()) {
            const std::string what = "an AppLovin MAX load of " + load.adUnit;
            if (auto early = TooEarly(what, load.frame)) return early;
            if (!personalizing && load.hasUserConsent)
                return what + " at frame " + std::to_string(load.frame) +
                       " was told the player consented, which the stored consent does not say";
        }
    return std::nullopt;
}

std::string AdRequestAudit::Summary() const {
    const size_t admob = Admob() ? Admob()->Requests().size() : 0;
    const size_t max = Max() ? Max()->Loads().size() : 0;
    return std::to_string(admob) + " AdMob requests and " + std::to_string(max) + " AppLovin MAX loads, " +
           (ConsentAllowsPersonalizing() ? "personalized ads allowed" : "non-personalized ads only");
}
