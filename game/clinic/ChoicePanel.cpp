/*
 * Holds the stateless helpers behind the choice panels: scaling the body, switching buttons, and
 * reading a button's lock and number. They find parts by child index, so the order of children in
 * the scene matters.
 */
#include "game/clinic/ChoicePanel.h"

#include <charconv>

#include "engine/animation/Tweens.h"
#include "engine/base/Log.h"

namespace {
constexpr size_t kPopUpBody = 1;
constexpr size_t kLockBadge = 0;

// The panel needs at least two children, as the result is dereferenced directly.
engine::Transform& BodyOf(engine::GameObject& panel) { return panel.GetChild(kPopUpBody)->transform(); }
}  // namespace

void ChoicePanel::SetButtonsEnabled(const Buttons& buttons, bool enabled) {
    for (const auto& button : buttons)
        if (button) button->SetEnabled(enabled);
}

void ChoicePanel::PopIn(engine::GameObject& panel) {
    engine::Tweens::Scale(BodyOf(panel), 1, kPopSeconds).SetEase(engine::Ease::OutBack);
}

void ChoicePanel::PopOut(engine::GameObject& panel, std::function<void()> then) {
    engine::Tweens::Scale(BodyOf(panel), 0, kPopSeconds).SetEase(engine::Ease::OutBack).OnComplete(std::move(then));
}

bool ChoicePanel::IsLocked(const engine::GameObject& button) {
    // A button without children counts as unlocked, and so does one whose badge is inactive.
    const engine::GameObject* badge = button.GetChild(kLockBadge);
    return badge && badge->activeSelf();
}

std::optional<size_t> ChoicePanel::ChoiceNumber(const engine::GameObject& button, size_t choices,
                                                const std::string& listName) {
    const std::string& name = button.name();
    size_t number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name must be digits: with 4 choices "3" gives 3, while "4", "3a", "-1" and an
    // empty name are refused.
    if (error == std::errc() && end == name.data() + name.size() && number < choices) return number;
    engine::Log::Error("Choice button '" + button.Path() + "': its name is not a choice number below " +
                       std::to_string(choices) + ", the length of " + listName + "; the choice is not made");
    return std::nullopt;
}
