#pragma once
#include <optional>

#include "apps/CommandLine.h"

// Plays the game in a portrait window with the mouse, touches and sound until the window is
// closed (or Escape, or the game quits). Returns the exit code; nothing, after one line saying
// why, when there is no display to open a window on: the caller then plays headless.
std::optional<int> RunDesktop(const CommandLine& line);
