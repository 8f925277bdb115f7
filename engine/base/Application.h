#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Facts about the running application: where its data lives, quitting, opening web pages.
class Application {
public:
    // The data folder: set by `--data-dir`, else $XDG_DATA_HOME/dentist, else ~/.local/share/dentist.
    static std::filesystem::path persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    static std::filesystem::path DefaultDataPath();

    static void Quit();
    static bool quitRequested();
    static void ResetQuit();
};

}  // namespace engine
