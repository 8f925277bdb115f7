#pragma once
#include <string>

// Short messages to the player as the phone's own toasts. Nothing is shown, and nothing goes
// wrong, when the phone cannot show one.
class MobileToast {
public:
    static void Show(const std::string& message, bool isLong);
};
