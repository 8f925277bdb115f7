#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

// What the clinic's choice panels have in common: a pop-up body (the panel's child 1) that
// scales in and out, choice buttons named by their choice number, and a lock badge (the button's
// child 0) on the choices that a rewarded video unlocks.
class ChoicePanel {
public:
    using Buttons = std::vector<engine::Ref<engine::Button>>;

    static constexpr float kPopSeconds = 1;

    static void SetButtonsEnabled(const Buttons& buttons, bool enabled);
    static void PopIn(engine::GameObject& panel);
    // The body scales out; `then` runs when it is gone.
    static void PopOut(engine::GameObject& panel, std::function<void()> then);
    static bool IsLocked(const engine::GameObject& button);
    // The button's choice number, when its name is one below `choices`; otherwise the fault is
    // logged, naming the button and the list it should index.
    static std::optional<size_t> ChoiceNumber(const engine::GameObject& button, size_t choices,
                                              const std::string& listName);
};
