#include <gtest/gtest.h>

#include "engine/base/Log.h"

using engine::Log;

namespace {

TEST(EngineLog, CapturesLevelsAndTheGlobalSwitchSilencesEverything) {
    Log::SetEcho(false);
    Log::StartCapture();
    Log::Info("PAINT: ready");
    Log::Warning("careful");
    Log::SetEnabled(false);
    Log::Error("dropped while the log is off");
    Log::SetEnabled(true);
    Log::Error("broken");
    ASSERT_EQ(Log::Captured().size(), 3u);
    EXPECT_EQ(Log::Captured()[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(Log::Captured()[2].text, "broken");
    EXPECT_FALSE(Log::Contains("dropped"));
    EXPECT_EQ(Log::TakeNew().size(), 3u);
    Log::Info("later");
    EXPECT_EQ(Log::TakeNew().size(), 1u) << "only what came since the last take";
    Log::StopCapture();
}

}  // namespace
