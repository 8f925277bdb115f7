/*
 * Holds the data folder and the quit flag for the process. Quit only raises the flag, which stays
 * up until ResetQuit.
 */
#include "engine/base/Application.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"

namespace engine {
namespace {
std::filesystem::path& DataPath() {
    static std::filesystem::path path;
    return path;
}
bool quit = false;
}  // namespace

std::filesystem::path Application::DefaultDataPath() {
    // A variable that is set but empty counts as unset; otherwise the folder would become a path
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "dentist";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "dentist";
    return std::filesystem::current_path() / "dentist-data";
}

std::filesystem::path Application::persistentDataPath() {
    // An empty path means none was chosen. The default is then stored, so later changes to the
    // environment have no effect.
    if (DataPath().empty()) DataPath() = DefaultDataPath();
    return DataPath();
}

void Application::SetPersistentDataPath(std::filesystem::path path) { DataPath() = std::move(path); }

void Application::Quit() {
    Log::Info("Application quit requested");
    quit = true;
}
bool Application::quitRequested() { return quit; }
void Application::ResetQuit() { quit = false; }

namespace {
const ProcessReset reset(&Application::ResetQuit);
}  // namespace

}  // namespace engine
