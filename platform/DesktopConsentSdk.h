#pragma once
#include <filesystem>
#include <mutex>
#include <optional>

#include "platform/ConsentSdk.h"
#include "platform/ServiceThread.h"

namespace platform {

// The consent service on the desktop. Where the player is (in the EEA or not) and whether the
// service fails come from the stand-in settings (`--region`, `--consent-fails`). Its answers come on
// its own thread a few frames after each request. In the EEA the status is Required until a parent
// has answered the form, then Obtained; elsewhere NotRequired. The answer is kept in
// consent/consent.json in the data folder, and the form writes the IAB TCF values to the
// preferences, so both survive a restart.
class DesktopConsentSdk : public ConsentSdk {
public:
    static constexpr int kUpdateFrames = 12;
    static constexpr int kLoadFrames = 8;
    static constexpr int kDismissFrames = 1;

    void Update(const ConsentRequestParameters& request, UpdateCallback onUpdated) override;
    ConsentStatus CurrentStatus() override;
    void LoadForm(LoadCallback onLoaded) override;
    void Reset() override;

    // Stores a parent's answer: the TCF values, and the status Obtained. On the main thread.
    void StoreAnswer(const std::string& purposeConsents);

    static std::filesystem::path StorageFile();
    static constexpr const char* kPurposeConsentsKey = "IABTCF_PurposeConsents";
    static constexpr const char* kGdprAppliesKey = "IABTCF_gdprApplies";

    // The form, shown from the main thread.
    void ShowForm(std::function<void(std::optional<FormError>)> onDismissed);

private:
    void EnsureLoaded();
    void WriteStorage(bool answered);
    static FormError Failure(const std::string& what);

    std::mutex mutex_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool answered_ = false;
    // The data folder (the install) the stored answer was read from.
    std::optional<std::filesystem::path> loadedFor_;
    ServiceThread thread_{"Consent"};
};

}  // namespace platform
