#pragma once
#include "apps/CommandLine.h"

// `dentist autoplay`: the game played by the autoplay bot from the splash on, in the window at
// normal speed or headless as fast as the machine allows. Prints a line per scene and step (a bar
// on a terminal), then a table of level x patient and the game seconds played per wall second.
// Returns 0 when every wanted level x patient was finished, 1 naming the level, patient and step
// that was not, 2 when the game cannot start.
int RunAutoplay(const CommandLine& line);
