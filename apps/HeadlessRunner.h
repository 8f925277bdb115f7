#pragma once
#include "apps/CommandLine.h"

// Runs the game without a window: loads the scene and runs fixed frames of 1/60 s as fast as the
// machine allows. Returns the process exit code.
int RunHeadless(const CommandLine& line);

namespace engine {
class Engine;
}
// The set-up every way of running shares, after the engine is created: seed, data folder, the
// chosen character and level.
void PrepareEngine(const CommandLine& line);
// Prepares the engine and loads the start scene (--scene, else the first of the build list);
// false, with the reason on stderr, when that scene cannot be loaded.
bool StartGame(engine::Engine& engine, const CommandLine& line);
