#include "platform/DesktopConsentSdk.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/base/Application.h"
#include "engine/base/FileText.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "platform/ConsentFormOverlay.h"
#include "platform/StandInSettings.h"

namespace platform {
namespace {
// Holds only a reference, so the SDK must outlive the forms that LoadForm hands out.
class DesktopConsentForm : public ConsentSdk::ConsentForm {
public:
    explicit DesktopConsentForm(DesktopConsentSdk& sdk) : sdk_(sdk) {}
    void Show(std::function<void(std::optional<ConsentSdk::FormError>)> onDismissed) override {
        sdk_.ShowForm(std::move(onDismissed));
    }

private:
    DesktopConsentSdk& sdk_;
};
}  // namespace

std::filesystem::path DesktopConsentSdk::StorageFile() {
    return engine::Application::persistentDataPath() / "consent" / "consent.json";
}

// The argument completes the sentence: "be reached" gives "The consent service could not be
// reached".
ConsentSdk::FormError DesktopConsentSdk::Failure(const std::string& what) {
    return {1, "The consent service could not " + what + " (the stand-in is set to fail)"};
}

void DesktopConsentSdk::EnsureLoaded() {
    const std::filesystem::path install = engine::Application::persistentDataPath();
    std::lock_guard lock(mutex_);
    // The file is read once per data folder. When the folder changes, the answer held for the
    // earlier one is dropped and the new folder's file is read.
    if (loadedFor_ == install) return;
    loadedFor_ = install;
    answered_ = false;
    const std::filesystem::path file = StorageFile();
    if (std::string text; !engine::FileText::Read(file, text)) {
        try {
            const auto stored = nlohmann::json::parse(text);
            // A root that is not an object counts as unanswered. An "answered" that is not a
            // boolean makes value() throw, which is then handled like broken JSON.
            answered_ = stored.is_object() && stored.value("answered", false);
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Warning("Consent stand-in: " + file.string() + " is broken (" + e.what() +
                                 "); it is left as it is and the player will be asked again");
        }
    }
    status_ = answered_ ? ConsentStatus::Obtained : ConsentStatus::Unknown;
}

void DesktopConsentSdk::WriteStorage(bool answered) {
    const std::filesystem::path file = StorageFile();
    std::error_code error;
    // The error is not checked here: if the folder cannot be made, the write below fails and logs
    // the warning.
    std::filesystem::create_directories(file.parent_path(), error);
    if (engine::FileText::Write(file, nlohmann::json{{"answered", answered}}.dump() + '\n'))
        engine::Log::Warning("Consent stand-in: cannot keep the answer in " + file.string());
}

void DesktopConsentSdk::Update(const ConsentRequestParameters& request, UpdateCallback onUpdated) {
    EnsureLoaded();
    const auto settings = StandInSettings::consent();
    bool inEea = settings.region == StandInSettings::Region::Eea;
    // An enabled debug geography overrides the region from the settings: with region Eea and a
    // geography other than EEA, the status becomes NotRequired.
    if (request.DebugSettings && request.DebugSettings->Geography != DebugGeography::Disabled)
        inEea = request.DebugSettings->Geography == DebugGeography::EEA;
    thread_.Post(kUpdateFrames, [this, inEea, fails = settings.fails, onUpdated = std::move(onUpdated)] {
        // A failed update leaves status_ as it was.
        if (fails) {
            onUpdated(Failure("be reached"));
            return;
        }
        {
            // The block frees the mutex before the callback, which may call CurrentStatus;
            // std::mutex cannot be locked twice by one thread. answered_ is read now and not at
            // the request, so an answer stored in between counts.
            std::lock_guard lock(mutex_);
            status_ = !inEea ? ConsentStatus::NotRequired : answered_ ? ConsentStatus::Obtained : ConsentStatus::Required;
        }
        onUpdated(std::nullopt);
    });
}

ConsentSdk::ConsentStatus DesktopConsentSdk::CurrentStatus() {
    EnsureLoaded();
    std::lock_guard lock(mutex_);
    return status_;
}

void DesktopConsentSdk::LoadForm(LoadCallback onLoaded) {
    const bool fails = StandInSettings::consent().fails;
    thread_.Post(kLoadFrames, [this, fails, onLoaded = std::move(onLoaded)] {
        if (fails)
            onLoaded(nullptr, Failure("load its form"));
        else
            onLoaded(std::make_shared<DesktopConsentForm>(*this), std::nullopt);
    });
}

void DesktopConsentSdk::ShowForm(std::function<void(std::optional<FormError>)> onDismissed) {
    ConsentFormOverlay::Show([this, onDismissed = std::move(onDismissed)](const std::string& purposes) {
        // Stored before the dismissal is posted, so onDismissed already finds the status Obtained.
        StoreAnswer(purposes);
        thread_.Post(kDismissFrames, [onDismissed] { onDismissed(std::nullopt); });
    });
}

void DesktopConsentSdk::StoreAnswer(const std::string& purposeConsents) {
    // Loading first marks this folder as read; otherwise a later first load could replace the
    // status set below with what the file holds.
    EnsureLoaded();
    engine::Preferences::SetString(kPurposeConsentsKey, purposeConsents);
    engine::Preferences::SetInt(kGdprAppliesKey, 1);
    engine::Preferences::Save();
    WriteStorage(true);
    std::lock_guard lock(mutex_);
    answered_ = true;
    status_ = ConsentStatus::Obtained;
}

void DesktopConsentSdk::Reset() {
    EnsureLoaded();
    engine::Preferences::DeleteKey(kPurposeConsentsKey);
    engine::Preferences::DeleteKey(kGdprAppliesKey);
    engine::Preferences::Save();
    std::error_code error;
    // The overload with an error code does not throw, and a file that is not there is no error.
    std::filesystem::remove(StorageFile(), error);
    std::lock_guard lock(mutex_);
    answered_ = false;
    status_ = ConsentStatus::Unknown;
}

}  // namespace platform
