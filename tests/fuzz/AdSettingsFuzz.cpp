// The ad settings document on any text. Saved, a document whose fields have the right kinds is
// stored as it came and sets the fields it names over the game's own values; any other is kept
// under its own key for a person to look at and the game's own values stay. A restart reads the
// same values back, and the settings written as a document and saved again stay as they are.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/base/Preferences.h"
#include "game/ads/AdsRemoteSettings.h"
#include "tests/fuzz/FuzzDataFolder.h"
#include "tests/fuzz/FuzzRule.h"

namespace {

using fuzzing::Require;
using nlohmann::json;

struct Values {
    bool ShowInternetPopup;
    bool ShowMediationOn2GB;
    int64_t NextInterstitialDelay;
    bool operator==(const Values&) const = default;
};

Values Of(const AdsRemoteSettings& s) { return {s.ShowInternetPopup, s.ShowMediationOn2GB, s.NextInterstitialDelay}; }

// What the document asks for over `base`, or nothing when it cannot be used.
std::optional<Values> Wanted(const std::string& text, Values base) {
    const json document = json::parse(text, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    for (const auto* key : {"ShowInternetPopup", "ShowMediationOn2GB"})
        if (document.contains(key) && !document[key].is_boolean()) return std::nullopt;
    if (document.contains("ShowInternetPopup")) base.ShowInternetPopup = document["ShowInternetPopup"].get<bool>();
    if (document.contains("ShowMediationOn2GB")) base.ShowMediationOn2GB = document["ShowMediationOn2GB"].get<bool>();
    if (document.contains("NextInterstitialDelay")) {
        const json& delay = document["NextInterstitialDelay"];
        if (!delay.is_number_integer()) return std::nullopt;
        if (delay.is_number_unsigned() ? !std::in_range<int32_t>(delay.get<uint64_t>())
                                       : !std::in_range<int32_t>(delay.get<int64_t>()))
            return std::nullopt;
        base.NextInterstitialDelay = delay.get<int64_t>();
    }
    return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string document(reinterpret_cast<const char*>(data), size);
    fuzzing::FreshDataFolder("ad-settings");
    Values own{};
    Values saved{};
    {
        engine::Engine engine;
        AdsRemoteSettings& settings = AdsRemoteSettings::Instance();
        own = Of(settings);
        settings.Save(document);
        saved = Of(settings);
        const auto wanted = Wanted(document, own);
        if (wanted) {
            Require(saved == *wanted, "a usable document sets the fields it names");
            Require(engine::Preferences::GetString(AdsRemoteSettings::prefsKey) == document, "it is stored as it came");
        } else {
            Require(saved == own, "an unusable document leaves the game's own values");
            Require(engine::Preferences::GetString(AdsRemoteSettings::kBrokenKey) == document,
                    "an unusable document is kept under its own key");
        }
    }
    {
        engine::Engine restarted;
        AdsRemoteSettings& settings = AdsRemoteSettings::Instance();
        Require(Of(settings) == saved, "a restart reads the same values back");
        settings.Save(settings.ToJson());
        Require(Of(settings) == saved, "the settings written as a document and saved again stay the same");
    }
    return 0;
}
