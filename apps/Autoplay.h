#pragma once
#include <functional>
#include <string>

#include "apps/CommandLine.h"

class AutoplayWindow;

// `dentist autoplay`: the game played by the autoplay bot from the splash on, in the window at
// normal speed or headless (`window` empty) as fast as the machine allows. Prints a line per
// scene and step (a bar on a terminal), then a table of level x patient and the game seconds
// played per wall second. Returns 0 when every wanted level x patient was finished, 1 naming the
// level, patient and step that was not, 2 when the game cannot start.
//
// `picture`, when given, is told the first time the autoplay meets each thing worth a picture (see
// AutoplayBot::Listener::sight), with the game drawn as it is then.
using AutoplayPicture = std::function<void(const std::string& name)>;
int RunAutoplay(const CommandLine& line, AutoplayWindow* window = nullptr, const AutoplayPicture& picture = {});
