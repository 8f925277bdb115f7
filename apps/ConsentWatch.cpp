/*
 * Polls the game's consent fetching frame by frame and reports as JSON how consent stood at a
 * given frame. Watch records when the fetching ended, and StateAt compares its frame with that
 * record. Whether personalizing is allowed is read afresh for each report.
 */
#include "apps/ConsentWatch.h"

#include <algorithm>
#include <array>

#include "engine/base/Preferences.h"
#include "engine/time/Time.h"
#include "game/consent_analytics/ConsentManager.h"
#include "platform/ConsentSdk.h"
#include "platform/DesktopConsentSdk.h"

bool ConsentWatch::Watch() {
    if (ConsentManager::IsFetching.load()) {
        const bool began = !fetchingSeen_;
        fetchingSeen_ = true;
        return began;
    }
    // The end is recorded once. With fetching seen in frame 11 and gone in 12, 11 is stored, so an
    // event of frame 12 counts as gathered and one of 11 does not.
    if (!fetchingSeen_ || gatheredAfter_) return false;
    // It ended somewhere in the frame before this one.
    gatheredAfter_ = engine::Time::frameCount() - 1;
    return true;
}

nlohmann::json ConsentWatch::StateAt(long frame, const std::string& status) const {
    return {{"status", status},
            {"gathered", gatheredAfter_ && frame > *gatheredAfter_},
            {"personalizedAllowed", ConsentAllowsPersonalizing()}};
}

nlohmann::json ConsentWatch::State() const {
    return StateAt(engine::Time::frameCount(),
                   platform::ConsentSdk::StatusName(platform::ConsentSdk::Current().CurrentStatus()));
}

bool ConsentWatch::ConsentAllowsPersonalizing() {
    using Status = platform::ConsentSdk::ConsentStatus;
    const Status status = platform::ConsentSdk::Current().CurrentStatus();
    if (status == Status::NotRequired) return true;
    if (status == Status::Unknown) return false;
    const std::string purposes = engine::Preferences::GetString(platform::DesktopConsentSdk::kPurposeConsentsKey, "");
    constexpr std::array<size_t, 7> kNeeded{1, 2, 3, 4, 7, 9, 10};  // TCF purpose numbers
    // Purpose n sits at index n - 1: "1111001011" passes, and anything shorter than ten characters
    // fails.
    return std::all_of(kNeeded.begin(), kNeeded.end(),
                       [&](size_t purpose) { return purposes.size() >= purpose && purposes[purpose - 1] == '1'; });
}
