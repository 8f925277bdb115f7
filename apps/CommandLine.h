#pragma once
#include <optional>
#include <string>
#include <vector>

// What the `dentist` command was asked to do.
struct CommandLine {
    // The numbers `--character` and `--level` take (a scenario's "character" and "level" too).
    static constexpr int kLastCharacter = 4;
    static constexpr int kLastLevel = 1000000000;

    enum class Mode { Play, Headless, Scenario, Screenshot, Validate, Autoplay };
    Mode mode = Mode::Play;
    std::string scene;  // empty: the first scene of the build list
    int frames = 600;
    std::optional<unsigned long long> seed;
    std::string dataDir;
    std::string scenarioFile;
    std::string validateFile;  // the scene file `validate` checks
    std::string screenshotFile;  // PNG written after --frames frames, drawn offscreen
    std::string traceFile;       // JSON lines of what happened, when set
    std::optional<int> character;
    std::optional<int> level;
    // `dentist autoplay`: how many runs of the game, and which levels and patients ("all" or a list of
    // numbers); with `autoplayRepeat` each run plays one of them, starting over when all are done.
    int sessions = 1;
    std::string autoplayLevels;
    std::string autoplayCharacters;
    bool autoplayHeadless = false;
    // Folder for the autoplay's pictures of what it meets (NAME.png), drawn offscreen.
    std::string autoplayScreenshots;
    // How the autoplay's grown-up answers the consent form: "accept" or "reject" every purpose.
    std::string consentAnswer = "accept";
    bool autoplayRepeat = false;
    // The consent service's world for this run: in the EEA or not ("eea", "other"), and failing.
    std::optional<std::string> region;
    bool consentFails = false;
    // The ad networks' stand-ins: the share of loads that bring an ad (0 to 1), and every load failing.
    std::optional<double> adFillRate;
    bool adFails = false;
    // The phone starts without a network.
    bool offline = false;

    // Parses the arguments; on a bad value returns nothing and fills `message` (and the exit code:
    // 0 after --help, 2 for a bad option).
    static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments, std::string& message,
                                            int& exitCode);
};
