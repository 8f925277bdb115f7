/*
 * Turns the words of the command line into a CommandLine value, or into a message and exit code
 * when there is nothing to run. Options are first declared on the main app and on three
 * subcommands, most of them bound directly to fields of the result, so parsing fills those fields
 * in place. Only after a successful parse is the mode chosen and the seed, character and level
 * copied over from local variables.
 */
#include "apps/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <sstream>

#include "platform/StandInSettings.h"

// The arguments start after the program name, since this way of parsing skips no first element. On
// success neither message nor exitCode is written.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments, std::string& message,
                                              int& exitCode) {
    CommandLine line;
    CLI::App app{"dentist: a dentist game for children", "dentist"};
    bool headless = false;
    unsigned long long seed = 0;
    // These zeros are only landing places: they reach the result only if the option was really
    // given.
    int character = 0, level = 0;
    app.add_flag("--headless", headless, "Run without a window for --frames frames, then exit");
    app.add_option("--scene", line.scene, "Scene to start in (a build-list name); default: the first one");
    app.add_option("--frames", line.frames, "Frames of 1/60 s to run headless")->check(CLI::Range(0, 1000000000));
    auto* seedOption = app.add_option("--seed", seed, "Seed of the random generator");
    app.add_option("--data-dir", line.dataDir, "Folder for preferences and other saved data");
    // Declared on the main app alone, so it has to stand before a subcommand; autoplay takes its
    // own --characters instead.
    auto* characterOption = app.add_option("--character", character, "Patient handed to the clinic (0 to 4)")
                                ->check(CLI::Range(0, kLastCharacter));
    auto* levelOption =
        app.add_option("--level", level, "Clinic level handed to the clinic")->check(CLI::Range(0, kLastLevel));
    app.add_option("--screenshot", line.screenshotFile,
                   "Draw the game offscreen into this PNG file after --frames frames (or after the scenario)");
    // The outside services' world, the same for playing, autoplay and scenarios.
    auto addWorldOptions = [&line](CLI::App& to) {
        to.add_option("--region", line.region, "Where the consent service places the player: eea or other")
            ->check(CLI::IsMember({"eea", "other"}));
        to.add_flag("--consent-fails", line.consentFails, "The consent service answers every request with an error");
        to.add_option("--ad-fill-rate", line.adFillRate, "The share of ad loads that bring an ad, from 0 to 1")
            ->check(CLI::Validator(
                [](std::string& value) {
                    if (platform::StandInSettings::ParseFillRate(value)) return std::string();
                    return "'" + value + "' is not a number from 0 to 1 (such as 0.8)";
                },
                "0..1"));
        to.add_flag("--ad-fails", line.adFails, "Every ad load fails");
        to.add_flag("--offline", line.offline, "The phone starts without a network (N switches it in the window)");
        to.add_option("--trace", line.traceFile, "Write what happens, one JSON line each, to this file");
    };
    // A subcommand does not pass options it doesn't know up to the main app, so shared ones are
    // declared again on each. They write to the same variables wherever they are given.
    addWorldOptions(app);
    auto* scenario = app.add_subcommand("scenario", "Play a scenario file and check its expectations");
    scenario->add_option("file", line.scenarioFile, "The scenario file (JSON)")->required();
    scenario->add_option("--data-dir", line.dataDir, "Folder for preferences and other saved data");
    scenario->add_option("--seed", seed, "Seed of the random generator");
    addWorldOptions(*scenario);
    auto* validate = app.add_subcommand("validate", "Check the clinic level tables of a scene file");
    validate->add_option("scene", line.validateFile, "The scene file (JSON)")->required();

    auto* autoplay = app.add_subcommand("autoplay", "Let the game play itself by input, from the splash on");
    autoplay->add_option("--sessions", line.sessions, "Runs of the game, each from the splash")
        ->check(CLI::Range(1, 1000000));
    const auto allOrNumbers = CLI::Validator(
        [](std::string& value) {
            // A validator answers with an empty string to accept a value and with the error text
            // to refuse it.
            if (value == "all") return std::string();
            std::stringstream list(value);
            // Seven digits at most keeps each number at 9999999 or below, well inside an int.
            // "0,2,5" passes, while "0,,5" fails on its empty middle piece and "-1" on its sign.
            for (std::string number; std::getline(list, number, ',');)
                if (number.empty() || number.size() > 7 || number.find_first_not_of("0123456789") != std::string::npos)
                    return "'" + value + "' is not all or a list of numbers such as 0,2,5";
            return std::string();
        },
        "all|N[,N...]");
    autoplay->add_option("--levels", line.autoplayLevels, "Play every level (all), or the levels listed (0,2,5), each with every patient asked for")
        ->check(allOrNumbers);
    autoplay->add_option("--characters", line.autoplayCharacters, "Play every patient (all), or the patients listed")
        ->check(allOrNumbers);
    autoplay->add_flag("--repeat", line.autoplayRepeat,
                       "Each session plays one asked-for level with one patient, starting over when all are done "
                       "(a soak run; prints resident memory)");
    // Separate from the main app's --headless: "autoplay --headless" sets this field and leaves
    // the local flag false.
    autoplay->add_flag("--headless", line.autoplayHeadless, "Without a window, as fast as the machine allows");
    autoplay->add_option("--seed", seed, "Seed of the random generator");
    autoplay->add_option("--data-dir", line.dataDir, "Folder for preferences and other saved data");
    autoplay->add_option("--screenshots", line.autoplayScreenshots,
                         "Draw each ad, the consent form and the clinic under its banner into this folder, the first "
                         "time the autoplay meets them");
    autoplay->add_option("--consent-answer", line.consentAnswer, "How the consent form is answered: accept or reject")
        ->check(CLI::IsMember({"accept", "reject"}));
    addWorldOptions(*autoplay);

    // CLI11 takes a vector of arguments last one first and consumes it from the back, so passing
    // them in their natural order would misread them.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        // The help exception is itself a kind of ParseError, so it must be caught first; otherwise
        // --help would end with exit code 2.
        app.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        message = app.help();
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        message = std::string("dentist: ") + e.what() + " (see dentist --help)";
        exitCode = 2;
        return std::nullopt;
    }
    // The order decides when several apply. A screenshot file wins over a subcommand, so
    // "--screenshot end.png scenario s.json" gives Screenshot with scenarioFile still filled. The
    // main --headless counts only when no subcommand was used.
    if (!line.screenshotFile.empty())
        line.mode = Mode::Screenshot;  // of the start scene after --frames, or of where a scenario ends
    else if (*scenario)
        line.mode = Mode::Scenario;
    else if (*validate)
        line.mode = Mode::Validate;
    else if (*autoplay)
        line.mode = Mode::Autoplay;
    else if (headless)
        line.mode = Mode::Headless;
    // Counting uses tells "--seed 0" from no seed at all. get_option throws for a name that was
    // never added, so these names must match the declarations above.
    if (seedOption->count() || scenario->get_option("--seed")->count() || autoplay->get_option("--seed")->count())
        line.seed = seed;
    if (characterOption->count()) line.character = character;
    if (levelOption->count()) line.level = level;
    return line;
}
