#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/base/Object.h"

// The ad settings that can change without a new build. The values shipped with the game are the
// resource "RemoteSettings" (content/resources/RemoteSettings.json); the live copy is kept as a JSON
// document under the preference "AdsSettings_Key", which wins over the resource once stored.
//
// The live object belongs to the running engine (it is loaded on first use and goes with the
// engine), so every run and every test starts from the stored preferences.
class AdsRemoteSettings : public engine::Object, public engine::EngineSystem {
public:
    bool ShowInternetPopup = true;
    bool ShowMediationOn2GB = false;
    // Seconds from one interstitial or rewarded ad to the next interstitial.
    int32_t NextInterstitialDelay = 10;

    static constexpr const char* prefsKey = "AdsSettings_Key";
    // Where an unreadable stored document is kept instead of being thrown away.
    static constexpr const char* kBrokenKey = "AdsSettings_Key.broken";
    static constexpr const char* kResourceName = "RemoteSettings";

    // The live settings, loaded (resource, then stored document) on first use.
    static AdsRemoteSettings& Instance();
    static void Initialize();

    // Applies the stored document; without one (or with one that cannot be read) stores the
    // resource's document instead. Logs the document in use.
    void Load();
    // Stores a new document, saves the preferences and applies it at once.
    void Save(const std::string& json);

    // The fields as one flat JSON object without white space, keys in declaration order.
    std::string ToJson() const;

private:
    struct Values {
        bool ShowInternetPopup = true;
        bool ShowMediationOn2GB = false;
        int32_t NextInterstitialDelay = 10;
    };

    static Values ReadResource();
    // The fields a document names, over `base`; throws std::invalid_argument naming what is wrong.
    static Values Overwrite(Values base, const std::string& document);
    static std::string ToJson(const Values& values);
    Values Current() const;
    void Apply(const Values& values);
    void StoreResourceDocument();
    void SetAsideBroken(const std::string& document, const std::string& problem);

    Values resource_;
    static inline engine::Ref<AdsRemoteSettings> m_Instance;
};
