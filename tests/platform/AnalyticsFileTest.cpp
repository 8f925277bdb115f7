#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "platform/AnalyticsFile.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/EngineTest.h"
#include "tests/support/KillAtSystemCalls.h"
#include "tests/support/KillDuringSaves.h"

namespace {

using platform::AnalyticsFile;

using testing_support::JsonLines;

// Ways the data folder stops taking reports, each with how it is put right again. Both hold for
// a player who is root, as a test run may be.
struct Fault {
    const char* name;
    void (*breakFolder)(const std::filesystem::path& file);
    void (*mendFolder)(const std::filesystem::path& file);
};

const Fault kFaults[] = {
    {"DiskFull",
     [](const std::filesystem::path& file) {
         std::filesystem::rename(file, file.string() + ".saved");
         std::filesystem::create_symlink("/dev/full", file);
     },
     [](const std::filesystem::path& file) {
         std::filesystem::remove(file);
         std::filesystem::rename(file.string() + ".saved", file);
     }},
    {"FolderCannotBeWritten",
     [](const std::filesystem::path& file) {
         std::filesystem::rename(file.parent_path(), file.parent_path().string() + ".saved");
         std::ofstream(file.parent_path()) << "a file where the folder should be";
     },
     [](const std::filesystem::path& file) {
         std::filesystem::remove(file.parent_path());
         std::filesystem::rename(file.parent_path().string() + ".saved", file.parent_path());
     }},
};

class AnalyticsFileFault : public testing_support::EngineTest, public testing::WithParamInterface<Fault> {};

TEST_P(AnalyticsFileFault, ReportsThatCannotBeWrittenAreWrittenOnceInOrderWhenTheFileCanBeAgain) {
    const auto file = AnalyticsFile::PathOf("Firebase");
    AnalyticsFile::Append("Firebase", {{"report", 1}});
    AnalyticsFile::Wait();
    GetParam().breakFolder(file);
    AnalyticsFile::Append("Firebase", {{"report", 2}});
    AnalyticsFile::Append("Firebase", {{"report", 3}});
    AnalyticsFile::Wait();
    EXPECT_TRUE(engine::Log::Contains("Firebase: cannot write"));
    EXPECT_TRUE(engine::Log::Contains("2 report(s) kept"));
    GetParam().mendFolder(file);
    AnalyticsFile::Append("Firebase", {{"report", 4}});
    AnalyticsFile::Append("Firebase", {{"report", 5}});
    AnalyticsFile::Wait();

    std::vector<int> written;
    for (const auto& line : JsonLines(file)) written.push_back(line["report"]);
    EXPECT_EQ(written, (std::vector<int>{1, 2, 3, 4, 5}));
}

// The run ends (the player quits) while reports are kept: written then when the file can be written
// again, else set aside for the next run, which writes them before its own.
TEST_P(AnalyticsFileFault, ReportsKeptWhenTheRunEndsAreWrittenOnceInOrderByThisRunOrTheNext) {
    for (const bool mendedBeforeTheEnd : {true, false}) {
        SCOPED_TRACE(mendedBeforeTheEnd ? "mended before the end" : "still broken at the end");
        const auto file = AnalyticsFile::PathOf("Adjust");
        std::filesystem::remove(file);
        AnalyticsFile::Append("Adjust", {{"report", 1}});
        AnalyticsFile::Wait();
        GetParam().breakFolder(file);
        AnalyticsFile::Append("Adjust", {{"report", 2}});
        AnalyticsFile::Append("Adjust", {{"report", 3}});
        // Both tried and kept before the folder is mended, as a player's run would see it: mending
        // swaps the file back, and a write racing that swap would land in the file it replaces.
        AnalyticsFile::Wait();
        if (mendedBeforeTheEnd) GetParam().mendFolder(file);
        RestartEngine();
        if (!mendedBeforeTheEnd) {
            EXPECT_TRUE(std::filesystem::exists(AnalyticsFile::WaitingPathOf(file)));
            GetParam().mendFolder(file);
            RestartEngine();  // a run that reports nothing leaves them set aside
        }
        AnalyticsFile::Append("Adjust", {{"report", 4}});
        RestartEngine();

        std::vector<int> written;
        for (const auto& line : JsonLines(file)) written.push_back(line["report"]);
        EXPECT_EQ(written, (std::vector<int>{1, 2, 3, 4}));
        EXPECT_FALSE(std::filesystem::exists(AnalyticsFile::WaitingPathOf(file)));
    }
}

// A run ends with reports kept, some of them set aside by the run before, and the set-aside file
// cannot be replaced: only this run's own reports are lost, and the warning counts only those.
TEST_P(AnalyticsFileFault, ASetAsideThatFailsCountsAsLostOnlyTheReportsNotAlreadyOnTheDisk) {
    const auto file = AnalyticsFile::PathOf("Adjust");
    const auto aside = AnalyticsFile::WaitingPathOf(file);
    AnalyticsFile::Append("Adjust", {{"report", 1}});
    AnalyticsFile::Wait();
    GetParam().breakFolder(file);
    AnalyticsFile::Append("Adjust", {{"report", 2}});
    RestartEngine();  // report 2 set aside
    AnalyticsFile::Append("Adjust", {{"report", 3}});
    AnalyticsFile::Append("Adjust", {{"report", 4}});
    std::filesystem::create_directory(aside.string() + ".tmp");  // the new set-aside file cannot be written
    RestartEngine();
    EXPECT_TRUE(engine::Log::Contains("analytics: 2 report(s) for " + file.string() + " are lost"));
    EXPECT_TRUE(engine::Log::Contains("the 1 an earlier run set aside there stay for the next run"));

    std::filesystem::remove(aside.string() + ".tmp");
    GetParam().mendFolder(file);
    AnalyticsFile::Append("Adjust", {{"report", 5}});
    AnalyticsFile::Wait();
    std::vector<int> written;
    for (const auto& line : JsonLines(file)) written.push_back(line["report"]);
    EXPECT_EQ(written, (std::vector<int>{1, 2, 5}));
}

// A run kept reports it could not write and set them aside at its end; the next run sends them.
// Killed at any point of that, they are written once in the end, in order: by the killed run or by
// the one after it. Only what the killed run held in memory alone may be lost.
class AnalyticsFileKill : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        file_ = AnalyticsFile::PathOf("Adjust");  // in this test's data folder
    }

    void Prepare() {
        std::filesystem::remove_all(file_.parent_path());
        std::filesystem::remove_all(AnalyticsFile::WaitingPathOf(file_).parent_path());
        RestartEngine();
        AnalyticsFile::Append("Adjust", {{"report", 1}});
        AnalyticsFile::Wait();
        fault_.breakFolder(file_);
    }

    void KeepSetAsideAndSend() {
        AnalyticsFile::Append("Adjust", {{"report", 2}});
        AnalyticsFile::Append("Adjust", {{"report", 3}});
        RestartEngine();
        fault_.mendFolder(file_);
        AnalyticsFile::Append("Adjust", {{"report", 4}});
        RestartEngine();
    }

    // After the kill the folder is mended and one more run reports; every report that was in a file
    // when the child died must be written then, once, in order, and nothing be left waiting.
    bool Check(int killedBefore) {
        if (std::filesystem::exists(file_.string() + ".saved")) fault_.mendFolder(file_);
        std::set<int> onTheDisk;
        for (const auto& path : {file_, AnalyticsFile::WaitingPathOf(file_)})
            for (const int report : Reports(path, WholeLinesOnly)) onTheDisk.insert(report);
        RestartEngine();
        AnalyticsFile::Append("Adjust", {{"report", 5}});
        RestartEngine();
        std::vector<int> expected(onTheDisk.begin(), onTheDisk.end());
        expected.push_back(5);
        const std::vector<int> written = Reports(file_, EveryLine);
        const bool left = LeftWaiting();
        EXPECT_EQ(written, expected) << "killed before system call " << killedBefore;
        EXPECT_FALSE(left) << "killed before system call " << killedBefore;
        return written == expected && !left;
    }

    // Whether anything waits in analytics-waiting/; a temporary file of a write cut short by the
    // kill is no report.
    bool LeftWaiting() const {
        const auto folder = AnalyticsFile::WaitingPathOf(file_).parent_path();
        if (!std::filesystem::exists(folder)) return false;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() != ".tmp") return true;
        return false;
    }

    std::filesystem::path file_;
    const Fault& fault_ = kFaults[0];

    enum Lines { WholeLinesOnly, EveryLine };
    // The reports' numbers in `path`; a line that is not a report counts as -1.
    static std::vector<int> Reports(const std::filesystem::path& path, Lines lines) {
        std::ifstream in(path);
        std::vector<int> reports;
        for (std::string line; std::getline(in, line);) {
            if (lines == WholeLinesOnly && in.eof()) break;  // cut off before its end of line
            const auto report = nlohmann::json::parse(line, nullptr, false);
            reports.push_back(report.is_object() && report.value("report", nlohmann::json()).is_number_integer()
                                  ? report["report"].get<int>()
                                  : -1);
        }
        return reports;
    }
};

TEST_F(AnalyticsFileKill, SetAsideReportsAreWrittenOnceWhereverTheRunsAreKilled) {
    if (!testing_support::KillDuringSaves::kRunsHere)
        GTEST_SKIP() << "ThreadSanitizer does not follow threads started in a forked child";
    const auto figures = testing_support::KillAtSystemCalls::Run([this] { Prepare(); }, [this] { KeepSetAsideAndSend(); },
                                                                 [this](int killedBefore) { return Check(killedBefore); });
    std::cout << "set-aside reports: kills " << figures.kills << " (one at each system call), broken: " << figures.broken
              << "\n";
    EXPECT_GT(figures.kills, 0);
    EXPECT_EQ(figures.broken, 0);
}

// A note of a send that tells nothing usable (cut short, or pointing past the end of a report file
// that was cut or removed since) leaves the set-aside reports to be sent again: none is lost.
TEST_F(AnalyticsFileKill, ANoteThatTellsNothingUsableLeavesTheSetAsideReportsToBeSentAgain) {
    for (const char* note : {"", "not a length\n{\"report\":2}\n", "999999\n{\"report\":2}\n{\"report\":3}\n"}) {
        SCOPED_TRACE(note);
        Prepare();
        AnalyticsFile::Append("Adjust", {{"report", 2}});
        AnalyticsFile::Append("Adjust", {{"report", 3}});
        RestartEngine();
        fault_.mendFolder(file_);
        std::ofstream(AnalyticsFile::WaitingPathOf(file_).string() + ".sending") << note;
        RestartEngine();
        AnalyticsFile::Append("Adjust", {{"report", 4}});
        RestartEngine();
        EXPECT_EQ(Reports(file_, EveryLine), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_FALSE(LeftWaiting());
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, AnalyticsFileFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

}  // namespace
