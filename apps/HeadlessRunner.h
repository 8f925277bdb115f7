#pragma once
#include "apps/CommandLine.h"

// Runs the game without a window: loads the scene and runs fixed frames of 1/60 s as fast as the
// machine allows. Returns the process exit code.
int RunHeadless(const CommandLine& line);

namespace engine {
class Engine;
}
// The exit code of a run refused at start: a value it cannot start with, a start scene that
// cannot be loaded (as for a bad option or a scenario that cannot be played).
constexpr int kCannotStart = 2;

// The set-up every way of running shares, after the engine is created: seed, data folder, the
// chosen character and level, the trace (added to the file when `appendTrace`). Throws StartError
// for a data folder that is a file or cannot be written, or a trace file that cannot be written.
void PrepareEngine(const CommandLine& line, bool appendTrace = false);
// The phone goes on- or offline from now on (--offline, a scenario's `network` step, the window's
// N key), until the next engine plugs the desktop stand-in in again.
void PlugInNetwork(bool reachable);
// Throws StartError when the scene just loaded has no level or patient for the numbers handed
// over (`--level`, `--character`, or a scenario's).
void CheckHandOver(const std::string& scene);
// Prepares the engine and loads the start scene (--scene, else the first of the build list);
// false, with the reason on stderr, when the game cannot start.
bool StartGame(engine::Engine& engine, const CommandLine& line, bool appendTrace = false);
