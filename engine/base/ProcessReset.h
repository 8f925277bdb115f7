#pragma once
#include <vector>

namespace engine {

// State that lives as long as the process (the clock, input, the listener, preferences, random
// numbers, the screen, the game's hand-overs between scenes, every singleton's `instance`) goes
// back to how a fresh process has it each time an Engine is created, so every run and every test
// starts from the same place whatever ran before. The owner of each piece registers its reset
// beside the state, in the file that defines it:
//
//     namespace {
//     const engine::ProcessReset reset([] { GameManager::instance = nullptr; });
//     }
//
// Resets run in no set order: each puts back only its own state. What is configured by whoever
// creates the engine (the data folder, the input back-end, the log) is not reset; service slots
// (engine::Service) go back to their stand-ins, so plug services in after creating the engine.
class ProcessReset {
public:
    using Action = void (*)();

    explicit ProcessReset(Action reset);

    // Runs every registered reset; the Engine calls it when it is created.
    static void ResetAll();

private:
    static std::vector<Action>& actions();
};

}  // namespace engine
