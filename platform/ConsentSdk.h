#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Service.h"
namespace platform {

// Google's consent service as the game calls it: ask whether consent is needed, load and show the
// consent form, read the stored status, reset it. Its answers arrive on a thread of its own; the
// choices the form gathers are stored by the service in the application preferences as the IAB TCF
// values "IABTCF_PurposeConsents" and "IABTCF_gdprApplies". On the desktop a stand-in answers
// (DesktopConsentSdk); tests may plug in their own.
class ConsentSdk : public engine::Service<ConsentSdk> {
public:
    enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
    enum class DebugGeography { Disabled, EEA, NotEEA };

    struct ConsentDebugSettings {
        ConsentSdk::DebugGeography Geography = ConsentSdk::DebugGeography::Disabled;
        std::vector<std::string> TestDeviceHashedIds;
    };
    struct ConsentRequestParameters {
        bool TagForUnderAgeOfConsent = false;
        std::optional<ConsentSdk::ConsentDebugSettings> DebugSettings;
    };
    struct FormError {
        int ErrorCode = 0;
        std::string Message;
    };

    class ConsentForm {
    public:
        virtual ~ConsentForm() = default;
        // Shows the form (on the main thread); `onDismissed` comes once the user has answered.
        virtual void Show(std::function<void(std::optional<FormError>)> onDismissed) = 0;
    };

    using UpdateCallback = std::function<void(std::optional<FormError>)>;
    // A form, or nothing with (maybe) the reason it could not be loaded.
    using LoadCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;

    virtual ~ConsentSdk();
    virtual void Update(const ConsentRequestParameters& request, UpdateCallback onUpdated) = 0;
    virtual ConsentStatus CurrentStatus() = 0;
    virtual void LoadForm(LoadCallback onLoaded) = 0;
    // Forgets the stored consent, so the next update asks again.
    virtual void Reset() = 0;

    // What answers while nothing is plugged in (see engine::Service).
    static ConsentSdk& StandIn();

    static const char* StatusName(ConsentStatus status);
};

}  // namespace platform
