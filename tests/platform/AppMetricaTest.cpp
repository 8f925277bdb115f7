/*
 * Checks that reports made through AppMetrica land as JSON lines in the desktop's report file, and
 * that a report that cannot be written is named in the log instead. The tests make their reports,
 * then parse the file back or search the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "platform/AnalyticsFile.h"
#include "platform/AppMetrica.h"
#include "platform/DesktopAppMetrica.h"
#include "tests/support/EngineTest.h"

namespace {

using AppMetricaTest = testing_support::EngineTest;

std::vector<nlohmann::json> ReadReports() {
    std::vector<nlohmann::json> reports;
    std::ifstream in(platform::DesktopAppMetrica::ReportFile());
    // parse throws on malformed text, so a report split over two lines fails the test here.
    for (std::string line; std::getline(in, line);) reports.push_back(nlohmann::json::parse(line));
    return reports;
}

TEST_F(AppMetricaTest, EachReportIsOneJsonLineAppendedInTheDataFolder) {
    EXPECT_EQ(platform::DesktopAppMetrica::ReportFile(), dataDir() / "analytics" / "appmetrica.jsonl");
    platform::AppMetrica::ReportError("Level Complete:", "Level Complete Clinic Scene");
    // JSON escapes the quotes and the line break, so this report still fills one line and the
    // count below stays 2.
    platform::AppMetrica::ReportError("second", "with \"quotes\"\nand a line break");

    const auto reports = ReadReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["report"], "error");
    EXPECT_EQ(reports[0]["condition"], "Level Complete:");
    EXPECT_EQ(reports[0]["stackTrace"], "Level Complete Clinic Scene");
    EXPECT_EQ(reports[1]["stackTrace"], "with \"quotes\"\nand a line break");
}

TEST_F(AppMetricaTest, UnwritableFolderLogsTheDroppedReport) {
    // A plain file holding the folder's name keeps the folder from being created.
    std::ofstream(dataDir() / "analytics") << "a file where the folder should be";
    platform::AppMetrica::ReportError("Level Complete:", "Level Complete Clinic Scene");
    platform::AnalyticsFile::Wait();
    EXPECT_TRUE(engine::Log::Contains("AppMetrica: cannot write"));
    EXPECT_TRUE(engine::Log::Contains("Level Complete Clinic Scene"));
}

}  // namespace
