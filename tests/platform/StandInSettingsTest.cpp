/*
 * Writes a settings file, calls Load and then reads the values back through the static functions
 * of StandInSettings. Broken files must leave a log message, an untouched file and the defaults. A
 * good file is loaded three times, the last two with overrides, and each Load has to replace what
 * the one before it set.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/Log.h"
#include "platform/StandInSettings.h"
#include "tests/support/EngineTest.h"

namespace {

using platform::StandInSettings;

class StandInSettingsFile : public testing_support::EngineTest, public testing::WithParamInterface<const char*> {};

// Each broken file is named with what is wrong, left as it is, and the stand-ins keep their defaults.
TEST_P(StandInSettingsFile, ABrokenFileIsReportedLeftAsItIsAndTheDefaultsServe) {
    const std::string broken = GetParam();
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before Load reads it.
    std::ofstream(StandInSettings::FilePath()) << broken;
    StandInSettings::Load();
    EXPECT_TRUE(engine::Log::Contains("Stand-in settings " + StandInSettings::FilePath().string()));
    EXPECT_TRUE(engine::Log::Contains("the default stand-ins are used"));
    std::ifstream in(StandInSettings::FilePath());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), broken);
    EXPECT_EQ(StandInSettings::consent().region, StandInSettings::Region::Eea);
    EXPECT_FALSE(StandInSettings::consent().fails);
    EXPECT_EQ(StandInSettings::ads().fillRate, 1.0);
    // The last broken file sets ads.fails to a valid true beside a bad consent.fails, so false
    // here shows that one bad value discards the good ones too.
    EXPECT_FALSE(StandInSettings::ads().fails);
    EXPECT_TRUE(StandInSettings::firebase().dependenciesAvailable);
}

// The command line wins over the file, key by key; what it leaves out the file still decides.
using StandInSettingsOverrides = testing_support::EngineTest;
TEST_F(StandInSettingsOverrides, TheCommandLineWinsOverTheFile) {
    std::ofstream(StandInSettings::FilePath()) << R"({"ads": {"fillRate": 0.8}, "consent": {"region": "other"}})";
    StandInSettings::Load();
    EXPECT_EQ(StandInSettings::ads().fillRate, 0.8);
    EXPECT_FALSE(StandInSettings::ads().fails);
    StandInSettings::Overrides flags;
    flags.adFillRate = 0.25;
    flags.adFails = true;
    StandInSettings::Load(flags);
    EXPECT_EQ(StandInSettings::ads().fillRate, 0.25);
    EXPECT_TRUE(StandInSettings::ads().fails);
    EXPECT_EQ(StandInSettings::consent().region, StandInSettings::Region::Other);
    flags.adFails = false;
    flags.adFillRate = 0.0;
    StandInSettings::Load(flags);
    EXPECT_FALSE(StandInSettings::AdLoadFills()) << "a fill rate of 0 never fills";
}

// Broken covers bad syntax, a wrong type at the root or deeper, an unknown region and a rate out
// of range: 1.5 is above 1, and 1e999 is too large for a double.
INSTANTIATE_TEST_SUITE_P(Broken, StandInSettingsFile,
                         testing::Values("{not json", "[1]", R"({"consent": 3})", R"({"consent": {"region": "moon"}})",
                                         R"({"consent": {"fails": "yes"}})", R"({"ads": {"fillRate": 1.5}})",
                                         R"({"ads": {"fillRate": 1e999}})", R"({"firebase": {"dependenciesAvailable": 0}})",
                                         R"({"ads": {"fails": true}, "consent": {"region": "eea", "fails": 1}})"));

}  // namespace
