/*
 * Loads a scene file into a fresh engine and runs the level table check on the managers found
 * under its root objects. A load failure ends the run early; broken rules are counted to the end,
 * so one run reports them together.
 */
#include "apps/SceneValidation.h"

#include <iostream>
#include <memory>

#include "engine/Engine.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneLoader.h"
#include "game/clinic/GameManager.h"
#include "game/clinic/LevelTablesCheck.h"

int RunValidate(const std::string& sceneFile) {
    engine::Engine engine;
    // Declared after the engine, so the scene is destroyed before it.
    std::unique_ptr<engine::Scene> scene;
    try {
        scene = engine::SceneLoader(engine.registry()).Load(sceneFile);
    } catch (const engine::SceneError& e) {
        std::cerr << "dentist validate: " << e.what() << '\n';
        return 2;
    }
    int broken = 0, tables = 0;
    for (const auto& root : scene->roots)
        for (const GameManager* manager : root->GetComponentsInChildren<GameManager>(true)) {
            ++tables;
            for (const std::string& problem : LevelTablesCheck::Problems(*manager, *scene)) {
                std::cerr << sceneFile << ": " << problem << '\n';
                ++broken;
            }
        }
    // A scene with no manager also passes, reported as 0 checked.
    if (broken == 0) std::cout << sceneFile << ": the clinic level tables keep their rules (" << tables << " checked)\n";
    return broken == 0 ? 0 : 1;
}
