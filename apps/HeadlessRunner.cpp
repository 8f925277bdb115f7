/*
 * Takes the engine from a command line to a loaded scene and steps it without a window.
 * RunHeadless creates the engine, and StartGame prepares it, loads the scene and checks the
 * numbers handed over. The loop then runs until the frame count is reached, the game asks to quit
 * or it asks for a scene that is missing. The helpers report a problem by throwing, and StartGame
 * alone turns that into a message and a false result.
 */
#include "apps/HeadlessRunner.h"

#include <filesystem>
#include <iostream>

#include "apps/GameTrace.h"
#include "apps/StartError.h"
#include "engine/Engine.h"
#include "engine/base/Application.h"
#include "engine/base/FileText.h"
#include "engine/base/Preferences.h"
#include "engine/base/Random.h"
#include "engine/core/SceneError.h"
#include "game/clinic/GameManager.h"
#include "game/frontend/SelectionController.h"
#include "game/frontend/ToolAssamblyManager.h"
#include "platform/NetworkService.h"
#include "platform/RecordingNetwork.h"
#include "platform/StandInSettings.h"

namespace {

// Refused at start rather than found out by every save failing unseen.
void CheckDataDir(const std::filesystem::path& folder) {
    const std::string option = "--data-dir " + folder.string() + ": ";
    // The overloads that take an error code do not throw filesystem_error for a failed file
    // operation, which StartGame does not catch; the failure becomes a StartError instead.
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec))
        throw StartError(option + "is a file, not a folder");
    std::filesystem::create_directories(folder, ec);
    if (ec) throw StartError(option + "the folder cannot be made (" + ec.message() + ")");
    // Tries a real write, because a folder that exists may still refuse new files. Write's result
    // tests true on failure, hence the negation, and the empty probe file is removed before the
    // outcome is reported.
    const auto probe = folder / ".write-check";
    const bool writable = !engine::FileText::Write(probe, "");
    std::filesystem::remove(probe, ec);
    if (!writable) throw StartError(option + "the folder cannot be written");
}

}  // namespace

// An engine must exist already, since the trace is added to Engine::Current(). Options that were
// not given leave the seed, data path, character and level as they are.
void PrepareEngine(const CommandLine& line, bool appendTrace) {
    if (line.seed) engine::Random::Seed(*line.seed);
    if (!line.dataDir.empty()) {
        CheckDataDir(line.dataDir);
        engine::Application::SetPersistentDataPath(line.dataDir);
    }
    // Kept after SetPersistentDataPath, so the reload happens with the chosen data folder in
    // place.
    engine::Preferences::Reload();
    if (line.character) SelectionController::CharacterNumber = *line.character;
    if (line.level) ToolAssamblyManager::LevelNumber = *line.level;
    platform::StandInSettings::Overrides chosen;
    if (line.region) chosen.region = platform::StandInSettings::ParseRegion(*line.region);
    chosen.consentFails = line.consentFails;
    chosen.adFillRate = line.adFillRate;
    chosen.adFails = line.adFails;
    platform::StandInSettings::Load(chosen);
    if (!line.traceFile.empty()) engine::Engine::Current().AddSystem<GameTrace>(line.traceFile, appendTrace);
    if (line.offline) PlugInNetwork(false);
}

void PlugInNetwork(bool reachable) {
    // Static because NetworkService is handed its address and goes on using it after this call.
    // Later calls find the same object and only switch its reachability.
    static platform::RecordingNetwork network(true);
    network.SetReachable(reachable);
    platform::NetworkService::Use(&network);
}

void CheckHandOver(const std::string& scene) {
    // A scene without a GameManager takes no character or level, so there is nothing to check.
    if (!GameManager::instance) return;
    if (const std::string problem = GameManager::instance->HandOverProblem(); !problem.empty())
        throw StartError("cannot start " + scene + ": " + problem);
}

bool StartGame(engine::Engine& engine, const CommandLine& line, bool appendTrace) {
    try {
        PrepareEngine(line, appendTrace);
        const auto& scenes = engine.buildList();
        // The command line's scene wins over the first of the build list; with neither, the name
        // stays empty and the start is refused below.
        const std::string scene = !line.scene.empty() ? line.scene : (scenes.empty() ? "" : scenes.front());
        if (scene.empty()) {
            std::cerr << "dentist: the build list " << (engine.contentDirectory() / "scenes/build.json").string()
                      << " names no scene\n";
            return false;
        }
        engine.LoadSceneNow(scene);
        // Comes after the load, because the check looks at the GameManager of the scene just
        // loaded.
        CheckHandOver(engine.activeScene().name);
    } catch (const engine::SceneError& e) {
        std::cerr << "dentist: " << e.what() << '\n';
        return false;
    } catch (const StartError& e) {
        std::cerr << "dentist: " << e.what() << '\n';
        return false;
    }
    return true;
}

int RunHeadless(const CommandLine& line) {
    engine::Engine engine;
    // The engine is created first, as PrepareEngine reaches it through Engine::Current().
    if (!StartGame(engine, line)) return kCannotStart;
    int frame = 0;
    // A quit is looked for before each step, so the frame in which the game asks for it is still
    // run and counted.
    for (; frame < line.frames && !engine::Application::quitRequested(); ++frame) {
        engine.Step();
        // This ends the run as a success, not an error. The loop has not counted the frame yet,
        // hence the + 1: a request during the third step, with `frame` at 2, prints 3.
        if (const auto& missing = engine.missingSceneRequested()) {
            std::cout << "The game asked for the scene \"" << *missing
                      << "\", which is not in the game yet: the run ends here, after frame " << frame + 1 << ".\n";
            return 0;
        }
    }
    std::cout << "Ran " << frame << " frames of " << engine.activeScene().name << '\n';
    return 0;
}
