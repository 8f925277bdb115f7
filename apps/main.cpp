#include <iostream>
#include <vector>

#include "apps/CommandLine.h"
#include "apps/HeadlessRunner.h"
#include "apps/ScenarioRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string message;
    int exitCode = 0;
    auto line = CommandLine::Parse(arguments, message, exitCode);
    if (!line) {
        (exitCode == 0 ? std::cout : std::cerr) << message << '\n';
        return exitCode;
    }
    switch (line->mode) {
        case CommandLine::Mode::Scenario: return RunScenario(*line);
        case CommandLine::Mode::Play:
            std::cout << "No window yet: playing headless.\n";
            [[fallthrough]];
        case CommandLine::Mode::Headless: return RunHeadless(*line);
    }
    return 0;
}
