#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/ConsentSdk.h"

// Privacy consent before any ad: asks the consent service whether this player must be asked, shows
// its form when so, and derives from the stored IAB TCF values whether the GDPR applies
// (`isEurArea`) and whether ads and analytics may use personal data (`isPersonalized`).
//
// The service answers on its own thread; its answers are brought to the main thread through the
// dispatcher before they are handled, so `onComplete` always runs on the main thread. The flags are
// read by the ad layer on the main thread and by Firebase's start on its thread.
//
// Until the consent service has answered once, ads are not personalized: this game is for
// children, and a service that cannot be reached must not count as a yes. A player outside the
// GDPR region whose answer comes through gets personalized ads as before.
class ConsentManager {
public:
    using ConsentStatus = platform::ConsentSdk::ConsentStatus;
    using CompleteCallback = std::function<void(ConsentStatus status, const std::string& message)>;

    static inline std::atomic<bool> IsFetching{false};
    static inline std::atomic<bool> isPersonalized{false};
    static inline std::atomic<bool> isEurArea{false};

    // Whether the consent service's status is still Unknown.
    static bool ConsentStillRequired();
    // One gathering at a time: a call while one is under way returns at once and its `onComplete`
    // is never called. `IsFetching` is cleared right after `onComplete` has run.
    static void GatherConsent(bool debugConsent, bool targetUnderAge, CompleteCallback onComplete);

    static constexpr const char* kPurposeConsentsKey = "IABTCF_PurposeConsents";
    static constexpr const char* kGdprAppliesKey = "IABTCF_gdprApplies";
    static constexpr const char* kTestDeviceId = "5D1A6C3E9B0F47D28E6A1C4B7F3D9E02";

private:
    static void OnConsentInfoUpdated(const std::optional<platform::ConsentSdk::FormError>& error,
                                     const CompleteCallback& onComplete);
    static void OnFormLoaded(const std::shared_ptr<platform::ConsentSdk::ConsentForm>& form,
                             const std::optional<platform::ConsentSdk::FormError>& error,
                             const CompleteCallback& onComplete);
    static void ShowConsentForm(const std::shared_ptr<platform::ConsentSdk::ConsentForm>& form,
                                const CompleteCallback& onComplete);
    static void UpdateConsentMode();
    static platform::ConsentSdk::ConsentDebugSettings GetDebugSettings();
    static bool CompareStringWithChars(const std::string& consent, const std::string& aquired);
    static ConsentStatus Status();
};
