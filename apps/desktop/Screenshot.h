#pragma once
#include "apps/CommandLine.h"

// `dentist --screenshot FILE.png --frames N`: plays the start scene for N frames of 1/60 s without
// a window, draws it offscreen and writes the picture. Returns the process exit code.
int RunScreenshot(const CommandLine& line);
