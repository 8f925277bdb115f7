#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "platform/AnalyticsFile.h"
#include "tests/support/EngineTest.h"

namespace {

using platform::AnalyticsFile;

std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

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
    GetParam().breakFolder(file);
    AnalyticsFile::Append("Firebase", {{"report", 2}});
    AnalyticsFile::Append("Firebase", {{"report", 3}});
    EXPECT_TRUE(engine::Log::Contains("Firebase: cannot write"));
    EXPECT_TRUE(engine::Log::Contains("2 report(s) kept"));
    GetParam().mendFolder(file);
    AnalyticsFile::Append("Firebase", {{"report", 4}});
    AnalyticsFile::Append("Firebase", {{"report", 5}});

    std::vector<int> written;
    for (const auto& line : Lines(file)) written.push_back(line["report"]);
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
        GetParam().breakFolder(file);
        AnalyticsFile::Append("Adjust", {{"report", 2}});
        AnalyticsFile::Append("Adjust", {{"report", 3}});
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
        for (const auto& line : Lines(file)) written.push_back(line["report"]);
        EXPECT_EQ(written, (std::vector<int>{1, 2, 3, 4}));
        EXPECT_FALSE(std::filesystem::exists(AnalyticsFile::WaitingPathOf(file)));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, AnalyticsFileFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

}  // namespace
