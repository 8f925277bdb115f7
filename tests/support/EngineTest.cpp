#include "tests/support/EngineTest.h"

#include <unistd.h>

#include "engine/base/Application.h"
#include "engine/base/BackgroundWorker.h"
#include "engine/base/Log.h"

namespace testing_support {

std::filesystem::path ScratchFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() / "dentist-tests" / (name + "-" + std::to_string(::getpid()));
}

void EngineTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir_ = ScratchFolder(std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine::Application::SetPersistentDataPath(dataDir_);
    engine::Log::SetEnabled(true);
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    engine_ = std::make_unique<engine::Engine>();
}

void EngineTest::RestartEngine() {
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
}

void EngineTest::TearDown() {
    engine_.reset();
    // What the run still has on its way to the data folder (the background worker's writes) lands
    // before the folder goes, not in a folder made again after it.
    engine::BackgroundWorker::Shared().Run([] {}).wait();
    engine::Log::StopCapture();
    std::filesystem::remove_all(dataDir_);
}

}  // namespace testing_support
