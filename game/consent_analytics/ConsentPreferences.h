#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Button.h"

// The privacy settings button: shown once consent was obtained, it lets a grown-up answer the
// consent form again (the stored answer is forgotten first).
class ConsentPreferences : public engine::Component {
public:
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::Button> SettingsBtn;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("LoadingPanel", &ConsentPreferences::LoadingPanel)
            .field("SettingsBtn", &ConsentPreferences::SettingsBtn)
            .operation("ShowButton", &ConsentPreferences::ShowButton)
            .operation("OpenSettings", &ConsentPreferences::OpenSettings);
    }

    void Start() override { ShowButton(); }
    void ShowButton();
    void OpenSettings();

private:
    void OnConsentGathered();
};
