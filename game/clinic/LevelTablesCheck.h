#pragma once
#include <string>
#include <vector>

#include "game/clinic/TaskList.h"

namespace engine {
class GameObject;
struct Scene;
}  // namespace engine
class GameManager;

// The rules the clinic's level tables must keep for every level to be playable: levels and
// patients to choose from, each task-table entry describing its own task, each level's tasks
// ascending without repeats, each task's steps ending with the one step that completes it, face
// overlay groups with their seven pictures (the swellings and masks named and touchable), and every
// step with what its scene must give it to be finished (StepCompletionCheck). Read on a loaded
// scene, before it starts.
class LevelTablesCheck {
public:
    // One message per broken rule, each naming the controller's object and the field; `scene` holds
    // the controller.
    static std::vector<std::string> Problems(const GameManager& manager, const engine::Scene& scene);
    // How the messages name the controller: "GameManager on 'PATH'".
    static std::string Where(const GameManager& manager);
    // Each entry of a level's task list that does not come after the one before it. The clinic
    // gathers the steps in task order but completes the tasks in list order, so out of order it would
    // hide another task's picture than the one just done. `list` names the list in the messages.
    static std::vector<std::string> OrderProblems(const std::vector<TaskList>& tasks, const std::string& list);

private:
    static void CheckTaskTable(const GameManager& manager, const std::string& at, std::vector<std::string>& out);
    static void CheckLevels(const GameManager& manager, const std::string& at, std::vector<std::string>& out);
    static void CheckCharacters(const GameManager& manager, const std::string& at, std::vector<std::string>& out);
    static void CheckFaceTargets(const engine::GameObject& face, const std::string& character, std::vector<std::string>& out);
};
