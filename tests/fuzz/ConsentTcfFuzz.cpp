// The personalization decision on any stored TCF values and any consent status. Outside the
// region where consent is asked for, ads are personalized and the GDPR does not apply. Inside it,
// the GDPR applies exactly when "IABTCF_gdprApplies" is 1; personalized ads need a purpose string
// of at least ten characters, and consenting to one more purpose never takes them away. The values
// stored, saved and read again give the same decision.
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/base/Preferences.h"
#include "game/consent_analytics/ConsentManager.h"
#include "game/consent_analytics/ThreadDispatcher.h"
#include "platform/ConsentSdk.h"
#include "tests/fuzz/FuzzDataFolder.h"
#include "tests/fuzz/FuzzRule.h"

namespace {

using fuzzing::Require;
using platform::ConsentSdk;
using Status = ConsentSdk::ConsentStatus;

// A consent service that answers at once with the status it is given; its form is answered as
// soon as it is shown.
class AnsweringConsentSdk : public ConsentSdk {
public:
    explicit AnsweringConsentSdk(Status status) : status_(status) {}
    void Update(const ConsentRequestParameters&, UpdateCallback onUpdated) override { onUpdated(std::nullopt); }
    ConsentStatus CurrentStatus() override { return status_; }
    void LoadForm(LoadCallback onLoaded) override { onLoaded(std::make_shared<Form>(), std::nullopt); }
    void Reset() override {}

private:
    class Form : public ConsentForm {
        void Show(std::function<void(std::optional<FormError>)> onDismissed) override { onDismissed(std::nullopt); }
    };
    Status status_;
};

struct Decision {
    bool personalized;
    bool eurArea;
    bool operator==(const Decision&) const = default;
};

// The stored values as a fresh engine reads them from the data folder.
Decision Decide(Status status) {
    engine::Engine engine;
    ThreadDispatcher::Initialize();
    AnsweringConsentSdk sdk(status);
    ConsentSdk::Use(&sdk);
    bool completed = false;
    ConsentManager::GatherConsent(false, false, [&completed](Status, const std::string&) { completed = true; });
    engine.RunFrames(2);  // the answers come through the main-thread dispatcher
    Require(completed, "every gathering completes");
    return {ConsentManager::isPersonalized.load(), ConsentManager::isEurArea.load()};
}

void Store(const std::optional<std::string>& purposes, const std::optional<int>& gdprApplies) {
    engine::Engine engine;
    engine::Preferences::DeleteAll();
    if (purposes) engine::Preferences::SetString(ConsentManager::kPurposeConsentsKey, *purposes);
    if (gdprApplies) engine::Preferences::SetInt(ConsentManager::kGdprAppliesKey, *gdprApplies);
    Require(engine::Preferences::Save(), "the TCF values can be stored");
}

}  // namespace

// Input: a status byte, a flags byte (bit 0: purposes stored, bit 1: gdprApplies stored), four
// bytes of gdprApplies, a byte naming the purpose to consent to as well, then the purpose string.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 7) return 0;
    const auto status = static_cast<Status>(data[0] % 4);
    const bool hasPurposes = data[1] & 1, hasGdpr = data[1] & 2;
    int32_t gdprApplies = 0;
    std::memcpy(&gdprApplies, data + 2, 4);
    const size_t morePurpose = data[6];
    // The TCF value is text: each byte becomes a printable character ('0' and '1' most often).
    std::string purposes;
    for (size_t i = 7; i < size; ++i) purposes += data[i] % 4 < 3 ? static_cast<char>('0' + data[i] % 2) : static_cast<char>(32 + data[i] % 95);
    fuzzing::FreshDataFolder("consent-tcf");

    Store(hasPurposes ? std::optional(purposes) : std::nullopt, hasGdpr ? std::optional(gdprApplies) : std::nullopt);
    const Decision decision = Decide(status);
    if (status == Status::NotRequired || status == Status::Unknown) {
        Require(decision == Decision{true, false}, "outside the consent region ads are personalized, no GDPR");
        return 0;
    }
    Require(decision.eurArea == (hasGdpr && gdprApplies == 1), "the GDPR applies exactly when gdprApplies is 1");
    Require(!decision.personalized || (hasPurposes && purposes.size() >= 10),
            "personalized ads need a purpose string of ten characters or more");
    Require(Decide(status) == decision, "the stored values read again give the same decision");

    if (!hasPurposes || morePurpose >= purposes.size()) return 0;
    std::string consentingMore = purposes;
    consentingMore[morePurpose] = '1';
    Store(consentingMore, hasGdpr ? std::optional(gdprApplies) : std::nullopt);
    Require(!decision.personalized || Decide(status).personalized, "consenting to one more purpose keeps personalized ads");
    return 0;
}
