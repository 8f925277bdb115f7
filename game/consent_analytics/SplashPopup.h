#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Image.h"

// The privacy-policy popup of the first scene. Before anything of the ad layer runs, the policy must
// be accepted: on the first run its panel asks a grown-up to accept it; once accepted (and on every
// later run, at once) the ad layer starts, beginning with privacy consent.
class SplashPopup : public engine::Component {
public:
    engine::Ref<engine::GameObject> PolicyPanel;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::Image> LoadingBar;
    float LoadingDuration = 7;
    int32_t LevelToLoadIndex = 0;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.optional("PolicyPanel", &SplashPopup::PolicyPanel)
            .optional("LoadingPanel", &SplashPopup::LoadingPanel)
            .optional("LoadingBar", &SplashPopup::LoadingBar)
            .field("LoadingDuration", &SplashPopup::LoadingDuration)
            .field("LevelToLoadIndex", &SplashPopup::LevelToLoadIndex)
            .operation("Accept", &SplashPopup::Accept)
            .operation("VisitWebsite", &SplashPopup::VisitWebsite);
    }

    void Start() override;
    // Bound to the panel's accept button.
    void Accept();
    void VisitWebsite();

private:
    void ShowPolicyPanel(bool shown);
};
