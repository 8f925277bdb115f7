/*
 * Kills a process in the midst of saving, many times over, and checks after each kill that the
 * preferences file is whole. SaveNumber writes a number and a text derived from it, so Check can
 * recompute the text from the number it reads back and notice a mix of two saves. What one round
 * left on disk is carried in held_ to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/base/Preferences.h"
#include "tests/support/EngineTest.h"
#include "tests/support/KillDuringSaves.h"

namespace {

using engine::Preferences;
using testing_support::KillDuringSaves;

// Save n stores n and a text whose length goes with n, so files of many sizes are replaced.
std::string StoryOf(int n) { return std::string(static_cast<size_t>(n % 53) * 37, static_cast<char>('a' + n % 26)); }

void SaveNumber(int n) {
    Preferences::SetInt("Saves", n);
    Preferences::SetString("Story", StoryOf(n));
    if (!Preferences::Save()) throw std::runtime_error("save failed");
}

class PreferencesCrash : public testing_support::EngineTest {
protected:
    // The file after a kill: the value of the last finished save, or of the one under way.
    KillDuringSaves::Tally Check(const KillDuringSaves::Round& round) {
        // If no save finished in this round, the file must still hold what the previous check
        // found. With first 8 and finished 10, 10 or 11 is right; with first 8 and finished 7,
        // held_ or 8.
        const int old = round.finished >= round.first ? round.finished : held_;
        const int next = round.finished + 1;
        Preferences::Reload();
        const int saved = Preferences::HasKey("Saves") ? Preferences::GetInt("Saves") : 0;
        const bool whole = Preferences::GetString("Story") == (saved ? StoryOf(saved) : "");
        // A broken file would reload as empty and could pass for "nothing saved yet", so a file
        // set aside also counts as a failure.
        const bool setAside = std::filesystem::exists(Preferences::FilePath().string() + ".broken");
        const bool fine = (saved == old || saved == next) && whole && !setAside;
        EXPECT_TRUE(fine) << "after saves " << round.first << ".." << round.finished << " the file holds " << saved;
        // Kept even after a failure, so the next round is judged by what is really on disk.
        held_ = saved;
        return {1, fine ? 0 : 1};
    }

private:
    int held_ = 0;
};

TEST_F(PreferencesCrash, EveryFileLeftByAKilledSaveHoldsTheOldOrTheNewValues) {
    if (!KillDuringSaves::kRunsHere) GTEST_SKIP() << "ThreadSanitizer does not follow threads started in a forked child";
    const auto figures =
        KillDuringSaves::Run(200, SaveNumber, [this](const KillDuringSaves::Round& round) { return Check(round); });
    std::cout << "preferences: kills " << figures.kills << ", files checked " << figures.files.filesChecked
              << ", broken: " << figures.files.broken << "\n";
    EXPECT_EQ(figures.files.broken, 0);
}

}  // namespace
