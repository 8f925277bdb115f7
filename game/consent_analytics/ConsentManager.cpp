/*
 * Gathers consent as a chain of callbacks: update the service's information, load a form when the
 * status is Required, show it, then derive the two flags from the stored values. Each answer
 * passes through the dispatcher before the next step runs, so the handlers follow one another on
 * the main thread. Every ending calls the same wrapped callback, which also releases IsFetching.
 */
#include "game/consent_analytics/ConsentManager.h"

#include "engine/base/Preferences.h"
#include "engine/base/ProcessReset.h"
#include "engine/time/Time.h"
#include "game/consent_analytics/MonetizationLogger.h"
#include "game/consent_analytics/ThreadDispatcher.h"

namespace {
using platform::ConsentSdk;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The purposes that must all be consented to for personalized ads: 1, 2, 3, 4, 7, 9 and 10.
constexpr size_t kPersonalizedPurposeIndexes[] = {0, 1, 2, 3, 6, 8, 9};
// The largest index above is 9, so a string needs ten characters before all seven can be read. A
// shorter one counts as not personalized.
constexpr size_t kShortestPurposeString = 10;

// Each run starts as a fresh install does: nothing fetched yet, not personalized, outside the EEA.
const engine::ProcessReset reset([] {
    ConsentManager::IsFetching = false;
    ConsentManager::isPersonalized = false;
    ConsentManager::isEurArea = false;
});
}  // namespace

bool ConsentManager::ConsentStillRequired() { return Status() == ConsentStatus::Unknown; }

ConsentManager::ConsentStatus ConsentManager::Status() { return ConsentSdk::Current().CurrentStatus(); }

void ConsentManager::GatherConsent(bool debugConsent, bool targetUnderAge, CompleteCallback onComplete) {
    if (IsFetching.load()) return;
    IsFetching.store(true);
    // Wrapped once here so that no ending has to remember the flag. It drops only after the
    // caller's callback returns, so a GatherConsent call made from inside onComplete is still
    // refused. An empty callback is allowed.
    CompleteCallback complete = [onComplete = std::move(onComplete)](ConsentStatus status, const std::string& message) {
        if (onComplete) onComplete(status, message);
        IsFetching.store(false);
    };
    MonetizationLogger::Log("Fetching Consent");
    ConsentSdk::ConsentRequestParameters request;
    request.TagForUnderAgeOfConsent = targetUnderAge;
    if (debugConsent) request.DebugSettings = GetDebugSettings();
    ConsentSdk::Current().Update(request, [complete](std::optional<ConsentSdk::FormError> error) {
        // The error is captured by value, since the action runs after this callback has returned.
        ThreadDispatcher::Enqueue([complete, error] { OnConsentInfoUpdated(error, complete); });
    });
}

void ConsentManager::OnConsentInfoUpdated(const std::optional<ConsentSdk::FormError>& error,
                                          const CompleteCallback& onComplete) {
    // A failed update reports whatever status the service holds and leaves both flags at their
    // former values.
    if (error) {
        onComplete(Status(), error->Message);
        return;
    }
    // Required is the one status that needs a form. Obtained goes straight on to
    // UpdateConsentMode, which reads the answer stored earlier.
    if (Status() == ConsentStatus::Required) {
        ConsentSdk::Current().LoadForm(
            [onComplete](std::shared_ptr<ConsentSdk::ConsentForm> form, std::optional<ConsentSdk::FormError> error) {
                ThreadDispatcher::Enqueue([onComplete, form, error] { OnFormLoaded(form, error, onComplete); });
            });
        return;
    }
    UpdateConsentMode();
    onComplete(Status(), "Consent has already been gathered or not required.");
}

void ConsentManager::OnFormLoaded(const std::shared_ptr<ConsentSdk::ConsentForm>& form,
                                  const std::optional<ConsentSdk::FormError>& error,
                                  const CompleteCallback& onComplete) {
    // A form decides: when one arrives, an error that came with it is not looked at.
    if (form) {
        ShowConsentForm(form, onComplete);
        return;
    }
    // A missing error and one with empty text both become "unknown error", so this ending always
    // has a message.
    onComplete(Status(), error && !error->Message.empty() ? error->Message : "unknown error");
}

void ConsentManager::ShowConsentForm(const std::shared_ptr<ConsentSdk::ConsentForm>& form,
                                     const CompleteCallback& onComplete) {
    engine::Time::SetTimeScale(0);
    form->Show([onComplete](std::optional<ConsentSdk::FormError> error) {
        ThreadDispatcher::Enqueue([onComplete, error] {
            // Time runs again before the error is examined; otherwise a form that failed to show
            // would leave the game standing still.
            engine::Time::SetTimeScale(1);
            if (error) {
                onComplete(Status(), "Failed to show consent form with error: " + error->Message);
                return;
            }
            // The flags come before the callback, so that whoever is told of the result already
            // reads the new choice.
            UpdateConsentMode();
            onComplete(Status(), "Consent showed successfully");
        });
    });
}

void ConsentManager::UpdateConsentMode() {
    const ConsentStatus status = Status();
    if (status == ConsentStatus::NotRequired || status == ConsentStatus::Unknown) {
        isPersonalized.store(true);
        isEurArea.store(false);
    } else {
        MonetizationLogger::Log("Fetching PurposeConsents");
        const std::string purposes = engine::Preferences::GetString(kPurposeConsentsKey, "");
        // Without a stored value this is 0, and only 1 sets isEurArea.
        const int gdprApplies = engine::Preferences::GetInt(kGdprAppliesKey, 0);
        MonetizationLogger::Log("PurposeConsents = " + purposes + ", gdprApplies = " + std::to_string(gdprApplies));
        isEurArea.store(gdprApplies == 1);
        bool personalized = false;
        if (purposes.size() >= kShortestPurposeString) {
            std::string aquired;
            // Picks the seven needed characters in order. "1111001011" gives "1111111" and is
            // personalized, though its fifth, sixth and eighth characters are 0; "1101001011"
            // gives "1101111" and is not. Characters after the tenth are ignored.
            for (size_t index : kPersonalizedPurposeIndexes) aquired += purposes[index];
            personalized = CompareStringWithChars("1111111", aquired);
        }
        // Worked out in a local and stored once, so a reader on another thread never meets a
        // half-decided value.
        isPersonalized.store(personalized);
    }
    MonetizationLogger::Log(std::string("isPersonalized = ") + TrueFalse(isPersonalized.load()) +
                            ", isEurArea = " + TrueFalse(isEurArea.load()));
}

ConsentSdk::ConsentDebugSettings ConsentManager::GetDebugSettings() {
    return {ConsentSdk::DebugGeography::Disabled, {"SIMULATOR", kTestDeviceId}};
}

bool ConsentManager::CompareStringWithChars(const std::string& consent, const std::string& aquired) {
    return consent == aquired;
}
