/*
 * Layers ad settings from JSON over the built-in defaults and keeps the document in use in the
 * preferences. Text passes through Overwrite, which checks it and returns a full set of values,
 * and then through Apply, which sets the public fields, so a rejected document changes none of
 * them. The resource's values stay in resource_ as the fallback for a missing or broken stored
 * document, which is why Instance fills them before it calls Load.
 */
#include "game/ads/AdsRemoteSettings.h"

#include <limits>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/base/FileText.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"

namespace {
constexpr const char* kShowInternetPopup = "ShowInternetPopup";
constexpr const char* kShowMediationOn2GB = "ShowMediationOn2GB";
constexpr const char* kNextInterstitialDelay = "NextInterstitialDelay";

// An absent key keeps the caller's value. A present one must be a real JSON boolean: 1, "true" and
// null throw instead of being converted.
bool ReadFlag(const nlohmann::json& document, const char* key, bool current) {
    if (!document.contains(key)) return current;
    const auto& value = document[key];
    if (!value.is_boolean()) throw std::invalid_argument(std::string(key) + " is " + value.dump() + ", not true or false");
    return value.get<bool>();
}

int32_t ReadSeconds(const nlohmann::json& document, const char* key, int32_t current) {
    if (!document.contains(key)) return current;
    const auto& value = document[key];
    // The range is tested before get, which would narrow without complaint: 3000000000 is a whole
    // number but exceeds 2147483647, so it throws. 10.0 parses as a float and is refused too,
    // while negative whole numbers pass.
    const bool fits = value.is_number_integer() && value >= std::numeric_limits<int32_t>::min() &&
                      value <= std::numeric_limits<int32_t>::max();
    if (!fits) throw std::invalid_argument(std::string(key) + " is " + value.dump() + ", not a whole number of seconds");
    return value.get<int32_t>();
}

std::filesystem::path ResourcePath() {
    return engine::Engine::Current().contentDirectory() / "resources" /
           (std::string(AdsRemoteSettings::kResourceName) + ".json");
}
}  // namespace

AdsRemoteSettings& AdsRemoteSettings::Instance() {
    if (!m_Instance) {
        auto& settings = engine::Engine::Current().AddSystem<AdsRemoteSettings>();
        settings.resource_ = ReadResource();
        // Load lays the stored document over the current fields, so the resource's values must
        // already be in them.
        settings.Apply(settings.resource_);
        m_Instance = &settings;
        settings.Load();
    }
    return *m_Instance;
}

void AdsRemoteSettings::Initialize() { Instance(); }

void AdsRemoteSettings::Load() {
    if (engine::Preferences::HasKey(prefsKey)) {
        const std::string stored = engine::Preferences::GetString(prefsKey);
        try {
            // Keys the document leaves out keep their live values: with a delay of 30 in force,
            // {"ShowInternetPopup":false} changes the flag and leaves 30.
            Apply(Overwrite(Current(), stored));
        } catch (const std::exception& e) {
            // The broken text must be copied aside before StoreResourceDocument overwrites its
            // key; the save in there then covers both entries.
            SetAsideBroken(stored, e.what());
            Apply(resource_);
            StoreResourceDocument();
        }
    } else {
        StoreResourceDocument();
    }
    engine::Log::Info("Loaded RemoteSettings: \n\n" + engine::Preferences::GetString(prefsKey));
}

// The text is stored unchecked and Load judges it, so a broken document ends under kBrokenKey and
// the resource's values replace the live ones.
void AdsRemoteSettings::Save(const std::string& json) {
    engine::Log::Info("Saved RemoteSettings: \n\n" + json);
    engine::Preferences::SetString(prefsKey, json);
    engine::Preferences::Save();
    Load();
}

std::string AdsRemoteSettings::ToJson() const { return ToJson(Current()); }

AdsRemoteSettings::Values AdsRemoteSettings::ReadResource() {
    const std::filesystem::path file = ResourcePath();
    std::string text;
    // Read gives a true result on failure, so this branch is the error path.
    if (engine::FileText::Read(file, text)) {
        engine::Log::Warning("Ad settings: the resource " + file.string() + " cannot be read; using the built-in values");
        return {};
    }
    try {
        return Overwrite({}, text);
    } catch (const std::exception& e) {
        engine::Log::Warning("Ad settings: the resource " + file.string() + " is broken (" + e.what() +
                             "); using the built-in values");
        return {};
    }
}

// Works on its own copy of the base, so a throw at the last key leaves the caller's values whole.
// Unknown keys are ignored.
AdsRemoteSettings::Values AdsRemoteSettings::Overwrite(Values base, const std::string& document) {
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(document);
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument(std::string("not JSON: ") + e.what());
    }
    if (!parsed.is_object()) throw std::invalid_argument("not a JSON object");
    base.ShowInternetPopup = ReadFlag(parsed, kShowInternetPopup, base.ShowInternetPopup);
    base.ShowMediationOn2GB = ReadFlag(parsed, kShowMediationOn2GB, base.ShowMediationOn2GB);
    base.NextInterstitialDelay = ReadSeconds(parsed, kNextInterstitialDelay, base.NextInterstitialDelay);
    return base;
}

std::string AdsRemoteSettings::ToJson(const Values& values) {
    // The ordered type keeps insertion order; plain json would sort the keys and put
    // NextInterstitialDelay first.
    nlohmann::ordered_json document;
    document[kShowInternetPopup] = values.ShowInternetPopup;
    document[kShowMediationOn2GB] = values.ShowMediationOn2GB;
    document[kNextInterstitialDelay] = values.NextInterstitialDelay;
    return document.dump();
}

AdsRemoteSettings::Values AdsRemoteSettings::Current() const {
    // Filled by position, so the order must match Values; swapping the two flags would still
    // compile.
    return {ShowInternetPopup, ShowMediationOn2GB, NextInterstitialDelay};
}

void AdsRemoteSettings::Apply(const Values& values) {
    ShowInternetPopup = values.ShowInternetPopup;
    ShowMediationOn2GB = values.ShowMediationOn2GB;
    NextInterstitialDelay = values.NextInterstitialDelay;
}

void AdsRemoteSettings::StoreResourceDocument() {
    engine::Preferences::SetString(prefsKey, ToJson(resource_));
    engine::Preferences::Save();
}

void AdsRemoteSettings::SetAsideBroken(const std::string& document, const std::string& problem) {
    engine::Preferences::SetString(kBrokenKey, document);
    engine::Log::Warning(std::string("Ad settings: the document stored under \"") + prefsKey + "\" is broken (" +
                         problem + "); it is kept under \"" + kBrokenKey + "\" and the game's own settings are used");
}
