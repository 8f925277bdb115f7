#include "apps/HeadlessRunner.h"

#include <iostream>

#include "engine/Engine.h"
#include "engine/base/Application.h"
#include "engine/base/Preferences.h"
#include "engine/base/Random.h"
#include "engine/core/SceneError.h"
#include "game/frontend/SelectionController.h"
#include "game/frontend/ToolAssamblyManager.h"

void PrepareEngine(const CommandLine& line) {
    if (line.seed) engine::Random::Seed(*line.seed);
    if (!line.dataDir.empty()) engine::Application::SetPersistentDataPath(line.dataDir);
    engine::Preferences::Reload();
    if (line.character) SelectionController::CharacterNumber = *line.character;
    if (line.level) ToolAssamblyManager::LevelNumber = *line.level;
}

bool StartGame(engine::Engine& engine, const CommandLine& line) {
    try {
        PrepareEngine(line);
        const auto& scenes = engine.buildList();
        const std::string scene = !line.scene.empty() ? line.scene : (scenes.empty() ? "" : scenes.front());
        if (scene.empty()) {
            std::cerr << "dentist: the build list " << (engine.contentDirectory() / "scenes/build.json").string()
                      << " names no scene\n";
            return false;
        }
        engine.LoadSceneNow(scene);
    } catch (const engine::SceneError& e) {
        std::cerr << "dentist: " << e.what() << '\n';
        return false;
    }
    return true;
}

int RunHeadless(const CommandLine& line) {
    engine::Engine engine;
    if (!StartGame(engine, line)) return 1;
    int frame = 0;
    for (; frame < line.frames && !engine::Application::quitRequested(); ++frame) {
        engine.Step();
        if (const auto& missing = engine.missingSceneRequested()) {
            std::cout << "The game asked for the scene \"" << *missing
                      << "\", which is not in the game yet: the run ends here, after frame " << frame + 1 << ".\n";
            return 0;
        }
    }
    std::cout << "Ran " << frame << " frames of " << engine.activeScene().name << '\n';
    return 0;
}
