#include "tests/support/EngineTest.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/base/Random.h"
#include "engine/time/Time.h"

namespace testing_support {

void EngineTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir_ = std::filesystem::temp_directory_path() / "dentist-tests" /
               (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine::Application::SetPersistentDataPath(dataDir_);
    engine::Preferences::Reload();
    engine::Random::Seed(1);
    engine::Log::SetEnabled(true);
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    engine_ = std::make_unique<engine::Engine>();
}

void EngineTest::TearDown() {
    engine_.reset();
    engine::Log::StopCapture();
    engine::Time::SetTimeScale(1);
    std::filesystem::remove_all(dataDir_);
}

}  // namespace testing_support
