#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"

namespace testing_support {

// A folder of this process for a test's files: test programs of several builds and checkouts may
// run the same test at the same time on one machine.
std::filesystem::path ScratchFolder(const std::string& name);

// A fresh engine for each test, with the log captured (and kept off the terminal) and a scratch
// data folder of its own.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Engine& engine() { return *engine_; }
    engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }
    // Ends this engine and starts a new one, as a program that plays again would.
    void RestartEngine();
    void Frames(int count) { engine_->RunFrames(count); }
    void Seconds(float seconds) { engine_->RunSeconds(seconds); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::unique_ptr<engine::Engine> engine_;
    std::filesystem::path dataDir_;
};

}  // namespace testing_support
