/*
 * Parses the command line and hands control to the runner for the chosen mode, whose result
 * becomes the exit code. Builds without DENTIST_DESKTOP keep the same modes, but refuse
 * screenshots with code 2 and replace the window with a headless run.
 */
#include <iostream>
#include <vector>

#include "apps/Autoplay.h"
#include "apps/CommandLine.h"
#include "apps/HeadlessRunner.h"
#ifdef DENTIST_DESKTOP
#include "apps/desktop/DesktopAutoplayWindow.h"
#include "apps/desktop/DesktopPlayer.h"
#include "apps/desktop/Screenshot.h"
#endif
#include "apps/ScenarioRunner.h"
#include "apps/SceneValidation.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string message;
    int exitCode = 0;
    auto line = CommandLine::Parse(arguments, message, exitCode);
    // No parsed line does not have to mean an error: with exit code 0 the message goes to standard
    // output, otherwise to standard error.
    if (!line) {
        (exitCode == 0 ? std::cout : std::cerr) << message << '\n';
        return exitCode;
    }
    switch (line->mode) {
        case CommandLine::Mode::Scenario: return RunScenario(*line);
        case CommandLine::Mode::Validate: return RunValidate(line->validateFile);
        case CommandLine::Mode::Autoplay:
            // Screenshots are checked first, so a run that takes them gets no window even when a
            // display is there.
            if (!line->autoplayScreenshots.empty()) {
#ifdef DENTIST_DESKTOP
                return RunAutoplay(*line, nullptr, PicturesInto(line->autoplayScreenshots));
#else
                std::cerr << "dentist: this build has no drawing (SDL2 was missing): no screenshots\n";
                return 2;
#endif
            }
#ifdef DENTIST_DESKTOP
            // In the window at normal speed when there is a display, else headless.
            if (!line->autoplayHeadless)
                if (auto window = DesktopAutoplayWindow::Open()) return RunAutoplay(*line, window.get());
#endif
            return RunAutoplay(*line);
        case CommandLine::Mode::Play:
#ifdef DENTIST_DESKTOP
            // The test is whether there is a result, not its value, so exit code 0 from the window
            // also ends here. Without a result, control goes on to autoplay.
            if (auto windowExit = RunDesktop(*line)) return *windowExit;
#else
            std::cout << "This dentist was built without its window (SDL2 was missing): playing headless.\n";
#endif
            // Without a window the game plays itself, so a run still shows the whole game.
            std::cout << "The game plays itself (dentist autoplay --headless).\n";
            return RunAutoplay(*line);
        case CommandLine::Mode::Headless: return RunHeadless(*line);
        case CommandLine::Mode::Screenshot:
#ifdef DENTIST_DESKTOP
            return RunScreenshot(*line);
#else
            std::cerr << "dentist: this build has no drawing (SDL2 was missing): no screenshots\n";
            return 2;
#endif
    }
    // Reached only by a mode that has no case above, since each case returns.
    return 0;
}
