#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

using engine::Log;

namespace {

TEST(EngineLog, CapturesLevelsAndReadsWhatCameSinceALine) {
    Log::SetEcho(false);
    Log::StartCapture();
    Log::Info("PAINT: ready");
    Log::Warning("careful");
    Log::Error("broken");
    ASSERT_EQ(Log::Captured().size(), 3u);
    EXPECT_EQ(Log::Captured()[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(Log::Captured()[2].text, "broken");
    EXPECT_EQ(Log::TakeNew().size(), 3u);
    EXPECT_EQ(Log::CapturedFrom(1).size(), 2u);
    Log::Info("later");
    EXPECT_EQ(Log::TakeNew().size(), 1u) << "only what came since the last take";
    ASSERT_EQ(Log::CapturedFrom(3).size(), 1u) << "only what came after the lines already read";
    EXPECT_EQ(Log::CapturedFrom(3)[0].text, "later");
    EXPECT_TRUE(Log::CapturedFrom(4).empty());
    EXPECT_TRUE(Log::CapturedFrom(40).empty()) << "past the end: nothing, not a fault";
    Log::StopCapture();
    Log::SetEcho(true);
}

// A release run switches the log off: the ordinary lines go, but faults still reach the error
// output, or bad scene data and failed loads would be reported nowhere.
TEST(EngineLog, SwitchedOffItDropsOrdinaryLinesAndStillWritesWarningsAndErrors) {
    Log::SetEcho(true);
    Log::StartCapture();
    Log::SetEnabled(false);
    ::testing::internal::CaptureStderr();
    Log::Info("dropped while the log is off");
    Log::Warning("preferences set aside");
    Log::Error("scene refused");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    Log::SetEnabled(true);
    Log::StopCapture();

    EXPECT_EQ(printed, "[warning] preferences set aside\n[error] scene refused\n");
    ASSERT_EQ(Log::Captured().size(), 2u);
    EXPECT_FALSE(Log::Contains("dropped"));
    EXPECT_EQ(Log::Captured()[1].level, engine::LogLevel::Error);
}

}  // namespace

namespace {

// The service stand-ins log from threads of their own while the main thread logs and reads.
TEST(LogFromThreads, KeepsEveryLineWhateverThreadWritesIt) {
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < 200; ++i) engine::Log::Info("writer " + std::to_string(t));
        });
    for (int i = 0; i < 200; ++i) engine::Log::Contains("writer 3");
    for (auto& w : writers) w.join();
    EXPECT_EQ(engine::Log::Captured().size(), 800u);
    engine::Log::StopCapture();
    engine::Log::SetEcho(true);
}

}  // namespace
