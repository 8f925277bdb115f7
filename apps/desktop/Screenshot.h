#pragma once
#include <filesystem>

#include "apps/Autoplay.h"
#include "apps/CommandLine.h"

// `dentist --screenshot FILE.png --frames N`: plays the start scene for N frames of 1/60 s without
// a window, draws it offscreen and writes the picture. `dentist --screenshot FILE.png scenario
// SCENARIO.json` draws the game where the scenario leaves it instead (a tool still held, say).
// Returns the process exit code; a failed expect of the scenario still writes the picture.
int RunScreenshot(const CommandLine& line);

// `dentist autoplay --screenshots DIR`: each picture the autoplay asks for, drawn offscreen like the
// screenshots above and written to DIR/NAME.png (the folder is made when missing). A picture that
// cannot be drawn or written is reported and the run goes on.
AutoplayPicture PicturesInto(const std::filesystem::path& folder);
