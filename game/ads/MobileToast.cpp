#include "game/ads/MobileToast.h"

#include "platform/AndroidBridge.h"

void MobileToast::Show(const std::string& message, bool isLong) {
    try {
        platform::AndroidBridge::Current().ShowToast(message, isLong);
    } catch (...) {
        // A toast is a courtesy: a phone that cannot show one leaves the game as it is.
    }
}
