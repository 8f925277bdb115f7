/*
 * Checks how preferences travel between memory and their file: what a save writes, what a reload
 * accepts, and what happens to a file that cannot be used. Preferences is static state, so the
 * tests call Reload to drop the values in memory and see only what the disk holds. Several tests
 * put files or folders next to or in place of the real one first, then reload, and read the
 * outcome from the values, the file names and the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "tests/support/EngineTest.h"

using engine::Preferences;

namespace {

class PreferencesFile : public testing_support::EngineTest {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it.
    static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }
    // A file that cannot be opened gives an empty string, not an error.
    static std::string Read(const std::filesystem::path& file) {
        std::ostringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }
};

TEST_F(PreferencesFile, ValuesSurviveASaveAndKeepTheirKind) {
    Preferences::SetInt("FirstPlay", 1);
    Preferences::SetFloat("Volume", 0.5f);
    Preferences::SetString("AdsSettings_Key", "{\"a\":1}");
    ASSERT_TRUE(Preferences::Save());
    // Clears only the values in memory, as no save follows; what the reload brings back must
    // therefore come from the file.
    Preferences::DeleteAll();
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("FirstPlay"), 1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(Preferences::GetString("AdsSettings_Key"), "{\"a\":1}");
    EXPECT_EQ(Preferences::GetInt("Volume", 7), 7) << "a float read as an integer gives the fallback";
    Preferences::DeleteKey("FirstPlay");
    EXPECT_FALSE(Preferences::HasKey("FirstPlay"));
    EXPECT_TRUE(Preferences::HasKey("Volume"));
}

TEST_F(PreferencesFile, ACrashMidSaveLeavesTheOldFile) {
    Preferences::SetInt("FirstPlay", 1);
    ASSERT_TRUE(Preferences::Save());
    // A save that died while writing leaves only its temporary file behind, half written.
    auto temporary = Preferences::FilePath();
    // += extends the file name itself, whereas /= would add a path level below it.
    temporary += ".tmp";
    // The leftover holds 2 and the real file 1, so the value read next tells which of them was
    // loaded.
    Write(temporary, "{\"FirstPlay\": {\"int\": 2");
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("FirstPlay"), 1);
    Preferences::SetInt("FirstPlay", 3);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("FirstPlay"), 3) << "the next save replaces the leftover";
}

TEST_F(PreferencesFile, SavingReplacesTheFileInsteadOfWritingIntoIt) {
    Preferences::SetInt("FirstPlay", 1);
    ASSERT_TRUE(Preferences::Save());
    const std::string before = Read(Preferences::FilePath());
    // Whoever opened the file before a save reads the whole old file to its end, never a part of
    // the new one: the new text goes into a file of its own that then takes the old one's name.
    std::ifstream earlyReader(Preferences::FilePath());
    // The early reader is open but has read nothing yet. The longer text makes a save into the
    // same file show up in what it reads afterwards.
    Preferences::SetInt("FirstPlay", 2);
    Preferences::SetString("Name", "a longer text than the old file held");
    ASSERT_TRUE(Preferences::Save());
    std::ostringstream seen;
    seen << earlyReader.rdbuf();
    EXPECT_EQ(seen.str(), before);
    EXPECT_NE(Read(Preferences::FilePath()), before);
    auto temporary = Preferences::FilePath();
    temporary += ".tmp";
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(PreferencesFile, BrokenFilesAreSetAsideAndTheGameStartsEmpty) {
    // Each text fails at a different point: no JSON, JSON but no object, a value without its kind,
    // a kind with the wrong type, numbers out of range, and deep nesting. 1e39 lies above the
    // largest float, about 3.4e38, and 5000000000 above the largest 32-bit integer, 2147483647.
    const std::vector<std::string> brokenFiles{
        "{not json",
        "[1, 2]",
        "{\"FirstPlay\": 1}",
        "{\"FirstPlay\": {\"int\": \"x\"}}",
        "{\"Volume\": {\"float\": 1e999}}",  // no double holds it: not even read
        "{\"Volume\": {\"float\": 1e39}}",   // a double, but no float
        "{\"FirstPlay\": {\"int\": 5000000000}}",
        "{\"FirstPlay\": " + std::string(200, '[') + std::string(200, ']') + "}",
    };
    for (size_t i = 0; i < brokenFiles.size(); ++i) {
        const std::string& broken = brokenFiles[i];
        SCOPED_TRACE(broken);
        Write(Preferences::FilePath(), broken);
        Preferences::Reload();
        EXPECT_FALSE(Preferences::HasKey("FirstPlay"));
        auto aside = Preferences::FilePath();
        // Files set aside earlier stay in place, so the names count up: i = 0 gives ".broken", i =
        // 1 gives ".broken.2", and i = 7 gives ".broken.8".
        aside += i == 0 ? ".broken" : ".broken." + std::to_string(i + 1);
        EXPECT_EQ(Read(aside), broken) << "each broken file is kept for a person to look at";
        // The broken file is moved, not copied, which leaves the name free for the next save.
        EXPECT_FALSE(std::filesystem::exists(Preferences::FilePath()));
        EXPECT_TRUE(engine::Log::Contains("is broken"));
    }
}

TEST_F(PreferencesFile, AFolderInPlaceOfTheFileIsSetAsideAndSavingWorks) {
    // The entry inside keeps the folder from being empty, and finding it again under the new name
    // shows that the contents moved along.
    std::filesystem::create_directories(Preferences::FilePath() / "kept");
    Preferences::Reload();
    EXPECT_TRUE(engine::Log::Contains("is broken (it cannot be read as a file)"));
    auto aside = Preferences::FilePath();
    aside += ".broken";
    EXPECT_TRUE(std::filesystem::exists(aside / "kept"));
    Preferences::SetInt("FirstPlay", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("FirstPlay"), 1);
}

TEST_F(PreferencesFile, AnOddValueLosesNoOtherValueAtTheNextStart) {
    const struct {
        const char* what;
        std::function<void()> set;
    } odd[] = {
        {"not a number", [] { Preferences::SetFloat("Volume", std::numeric_limits<float>::quiet_NaN()); }},
        {"infinity", [] { Preferences::SetFloat("Volume", std::numeric_limits<float>::infinity()); }},
        {"bytes that are not UTF-8", [] { Preferences::SetString("Name", std::string("Al\xff\xfe", 4)); }},
    };
    for (const auto& c : odd) {
        SCOPED_TRACE(c.what);
        // Removes the odd value of the previous case, so each case is saved with only its own.
        Preferences::DeleteAll();
        Preferences::SetInt("FirstPlay", 1);
        c.set();
        ASSERT_TRUE(Preferences::Save());
        Preferences::Reload();
        // The ordinary value is the one at stake: if the odd one made the file unreadable, the
        // reload would lose this too.
        EXPECT_EQ(Preferences::GetInt("FirstPlay"), 1);
        EXPECT_FALSE(engine::Log::Contains("is broken"));
    }
    EXPECT_TRUE(engine::Log::Contains("float for key 'Volume' is not a finite number"));
    // Each bad byte becomes one replacement character, two in all. Name is still set here because
    // its case runs last; a case after it would delete it.
    EXPECT_EQ(Preferences::GetString("Name"), "Al\uFFFD\uFFFD");
}

TEST_F(PreferencesFile, ASaveThatCannotWriteSaysSo) {
    // A plain file takes the place of the data folder, so nothing can be created beneath it and
    // the save has to return false.
    engine::Application::SetPersistentDataPath(dataDir() / "blocked");
    Write(dataDir() / "blocked", "a file where the folder should be");
    Preferences::Reload();
    Preferences::SetInt("FirstPlay", 1);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(engine::Log::Contains("Preferences could not"));
}

}  // namespace
