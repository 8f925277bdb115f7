#pragma once
#include <stdexcept>
#include <string>

// A value the game cannot start with: a data folder that is a file or cannot be written, a level
// or patient the start scene does not have. The message names the value and what is wrong.
class StartError : public std::runtime_error {
public:
    explicit StartError(const std::string& message) : std::runtime_error(message) {}
};
