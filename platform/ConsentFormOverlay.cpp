/*
 * Builds the consent form in code and turns presses into a string of '0' and '1' marks, one per
 * purpose. Show stores the callback and then calls Build, which makes two pages under one panel,
 * with the choices page the one active at first. The buttons call back into the component, and
 * each way of answering ends in Answer, which destroys the form and passes the marks on.
 */
#include "platform/ConsentFormOverlay.h"

#include "engine/ui/Canvas.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/OverlayButton.h"
#include "platform/OverlayParts.h"

namespace platform {
namespace {
constexpr engine::Color kButtonColor{0.18f, 0.55f, 0.78f, 1};
constexpr engine::Color kRowColor{0.92f, 0.95f, 0.98f, 1};

// Fixes x at 0, so the boxes of the form stand in one column and differ only in y.
engine::GameObject& AddBox(engine::GameObject& parent, const std::string& name, engine::Vec2 size, float y,
                           const std::string& sprite, engine::Color color, bool catchesHits) {
    return OverlayParts::Box(parent, name, size, {0, y}, sprite, color, catchesHits).gameObject();
}

engine::Text& AddText(engine::GameObject& parent, const std::string& name, const std::string& text, engine::Vec2 size,
                      float y, int fontSize, engine::Color color) {
    return OverlayParts::Label(parent, name, text, size, {0, y}, fontSize, color);
}

// The index counts from 0 and the label from 1: index 0, unticked, gives "[  ] 1. Store and/or
// access information on a device".
std::string RowLabel(int index, bool ticked) {
    return std::string(ticked ? "[x] " : "[  ] ") + std::to_string(index + 1) + ". " +
           ConsentFormOverlay::kPurposeNames[static_cast<size_t>(index)];
}
}  // namespace

const std::array<const char*, ConsentFormOverlay::kPurposeCount> ConsentFormOverlay::kPurposeNames{
    "Store and/or access information on a device",
    "Use limited data to select advertising",
    "Create profiles for personalised advertising",
    "Use profiles to select personalised advertising",
    "Create profiles to personalise content",
    "Use profiles to select personalised content",
    "Measure advertising performance",
    "Measure content performance",
    "Understand audiences through statistics",
    "Develop and improve services",
    "Use limited data to select content"};

void ConsentFormOverlay::Show(std::function<void(const std::string&)> onAnswered) {
    auto& root = engine::GameObject::Create(kObjectName);
    root.AddComponent<engine::Canvas>();
    auto& form = root.AddComponent<ConsentFormOverlay>();
    // The callback has to be in place before a button can be pressed, because Answer ignores
    // presses while it is empty.
    form.onAnswered_ = std::move(onAnswered);
    form.Build();
    engine::GameObject::DontDestroyOnLoad(&root);
}

void ConsentFormOverlay::Build() {
    auto& root = gameObject();
    // The dimmed game behind catches every press, so nothing of the game is touched while the form is up.
    AddBox(root, "Dim", {1080, 1920}, 0, "", {0, 0, 0, 0.6f}, true);
    auto& panel = AddBox(root, "Panel", {1000, 1700}, 0, "panel_popup", {1, 1, 1, 1}, true);
    AddText(panel, "Title", "For grown-ups: your privacy choices", {720, 130}, 680, 46, {0.1f, 0.1f, 0.1f, 1});

    auto& choices = engine::GameObject::Create("Choices", &panel);
    AddText(choices, "Message",
            "This game is free because it shows ads. We and our partners would like to use data from this device "
            "to choose the ads and to measure them. You can change this later in the game's settings.",
            {880, 420}, 430, 38, {0.2f, 0.2f, 0.2f, 1});
    // Accept and reject ignore single ticks: each sends a fresh string of eleven equal marks and
    // leaves chosen_ alone.
    AddButton(choices, "Accept all", "Accept all", 60, [this] { Answer(std::string(kPurposeCount, '1')); });
    AddButton(choices, "Reject all", "Reject all", -140, [this] { Answer(std::string(kPurposeCount, '0')); });
    AddButton(choices, "Choose purposes", "Choose purposes", -340, [this] { ShowPurposes(); });
    choicesPage_ = &choices;

    auto& purposes = engine::GameObject::Create("Purposes", &panel);
    for (int i = 0; i < kPurposeCount; ++i) {
        // Rows are 96 high and 104 apart, which leaves 8 between them. They run from y 550 for i =
        // 0 down to -490 for i = 10, above the confirm button at -660.
        auto& row = AddBox(purposes, "Purpose " + std::to_string(i + 1), {900, 96}, 550 - 104.0f * i, "", kRowColor, true);
        AddText(row, "Label", RowLabel(i, false), {860, 90}, 0, 30, {0.1f, 0.1f, 0.1f, 1});
        // The row number is captured by value, since i has changed or gone by the time of a press.
        row.AddComponent<OverlayButton>().onClick = [this, i] { TogglePurpose(i); };
        ticks_[static_cast<size_t>(i)] = &row;
    }
    // Reads chosen_ at the press, not now, so later ticks count. With no row ticked it sends the
    // same string as "Reject all".
    AddButton(purposes, "Confirm choices", "Confirm choices", -660, [this] { Answer(chosen_); });
    purposes.SetActive(false);
    purposesPage_ = &purposes;
}

engine::GameObject& ConsentFormOverlay::AddButton(engine::GameObject& parent, const std::string& name,
                                                  const std::string& label, float y, std::function<void()> action) {
    auto& button = AddBox(parent, name, {700, 150}, y, "", kButtonColor, true);
    AddText(button, "Label", label, {680, 140}, 0, 48, {1, 1, 1, 1});
    button.AddComponent<OverlayButton>().onClick = std::move(action);
    return button;
}

void ConsentFormOverlay::ShowPurposes() {
    if (choicesPage_) choicesPage_->SetActive(false);
    if (purposesPage_) purposesPage_->SetActive(true);
}

// The index must be 0 to 10; it picks both the mark and the row. Toggling index 2 of "00000000000"
// gives "00100000000", and a second press turns it back. The mark changes even if the row is gone,
// as chosen_ is what gets sent.
void ConsentFormOverlay::TogglePurpose(int index) {
    auto& mark = chosen_[static_cast<size_t>(index)];
    mark = mark == '1' ? '0' : '1';
    if (auto* row = ticks_[static_cast<size_t>(index)].get())
        if (auto* label = row->GetComponentInChildren<engine::Text>()) label->text = RowLabel(index, mark == '1');
}

void ConsentFormOverlay::Answer(const std::string& purposes) {
    // Once only: the form goes at the end of this frame, a second press before that is ignored.
    if (!onAnswered_) return;
    const auto answered = std::move(onAnswered_);
    // A moved-from std::function may still hold something, so only this assignment makes the check
    // above turn away a second press.
    onAnswered_ = nullptr;
    // The object lives until the end of the frame, which the call below needs: for "Confirm
    // choices" the argument refers to chosen_, a member of this component.
    engine::GameObject::Destroy(&gameObject());
    answered(purposes);
}

}  // namespace platform
