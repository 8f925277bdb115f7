#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// The place where a remote configuration service would hand its ad settings over. None is wired:
// starting it sends nothing, and a received document goes to `ParseData`.
class FetchAdsRemoteSettings : public engine::Component {
public:
    bool hasInitialized = false;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("hasInitialized", &FetchAdsRemoteSettings::hasInitialized)
            .operation("Initialize", &FetchAdsRemoteSettings::Initialize)
            .operation("OnFetchCompleted", &FetchAdsRemoteSettings::OnFetchCompleted);
    }

    void Initialize() { hasInitialized = true; }
    // Stores and applies a received settings document; documents of two characters or fewer ("{}")
    // carry nothing and are ignored.
    void ParseData(const std::string& data);
    void OnFetchCompleted() {}
};
