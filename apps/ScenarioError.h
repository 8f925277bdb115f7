#pragma once
#include <stdexcept>
#include <string>

// A scenario file that cannot be played: malformed, an unknown step or key, an object path that
// names nothing. The message names the file and the step.
class ScenarioError : public std::runtime_error {
public:
    explicit ScenarioError(const std::string& message) : std::runtime_error(message) {}
};
