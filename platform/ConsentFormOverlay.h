#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace platform {

// The consent form as the desktop shows it: a panel over the whole game that a parent answers with
// "Accept all", "Reject all", or "Choose purposes", which lists the eleven purposes of the IAB's
// consent framework to tick one by one before "Confirm choices". The answer is the purposes string
// ('1' for a purpose consented to, purpose 1 first); the form then takes itself away.
class ConsentFormOverlay : public engine::Component {
public:
    static constexpr int kPurposeCount = 11;
    static constexpr const char* kObjectName = "Consent Form";
    static const std::array<const char*, kPurposeCount> kPurposeNames;

    // Shows the form; `onAnswered` receives the purposes string once the parent has answered.
    static void Show(std::function<void(const std::string&)> onAnswered);

private:
    void Build();
    engine::GameObject& AddButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                                  float y, std::function<void()> action);
    void ShowPurposes();
    void TogglePurpose(int index);
    void Answer(const std::string& purposes);

    std::function<void(const std::string&)> onAnswered_;
    std::string chosen_ = std::string(kPurposeCount, '0');
    engine::Ref<engine::GameObject> choicesPage_, purposesPage_;
    std::array<engine::Ref<engine::GameObject>, kPurposeCount> ticks_;
};

}  // namespace platform
