#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/clinic/GameManager.h"
#include "tests/support/EngineTest.h"

namespace clinic_testing {

// One tool step of a task in the small clinic below.
struct StepSpec {
    std::string tool;
    bool listed = true;  // in the palette
    bool dragable = true;
    bool hint = false;
};

// A small clinic built in code: two patients with their face overlay groups, an open mouth
// holding one picture per task, a palette, particles, the loading overlay and the ad object.
// Tests give tasks their steps, choose a level and start the controller; the handlers' reports
// (`toolTaskCompleted`, `taskCompleted`) are then made by the test itself.
class ClinicLevelFixture : public testing_support::EngineTest {
protected:
    static constexpr int kTasks = 29;

    void SetUp() override;

    // The steps of task `task`; tools are made on first use, in the palette or beside it.
    void SetTask(int task, const std::vector<StepSpec>& steps);
    // Order of the palette's children: tools named here come first, in this order.
    void PaletteOrder(const std::vector<std::string>& names);
    // Starts the controller on `tasks`, which the fixture offers as level 1 (level 0 is the bandage).
    GameManager& StartLevel(const std::vector<int>& tasks, int character = 0, int levelNumber = 1);

    // Completes the open step the way a tool's handler does, then lets the next one open.
    void FinishStep(bool alsoTask = true);

    engine::GameObject& Tool(const std::string& name) { return *tools_.at(name); }
    engine::GameObject& Face(int character) { return *faces_.at(static_cast<size_t>(character)); }
    engine::GameObject& Picture(int task) { return *pictures_.at(static_cast<size_t>(task)); }
    engine::GameObject& Cleared(int task) { return *cleared_.at(static_cast<size_t>(task)); }
    static bool ColliderOn(const engine::GameObject& object) {
        return object.GetComponent<engine::BoxCollider2D>()->enabled();
    }
    float PaletteX(const std::string& name) { return Tool(name).transform().localPosition().x; }

    GameManager* manager = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* palette = nullptr;
    engine::GameObject* elsewhere = nullptr;
    engine::GameObject* openMouth = nullptr;
    engine::GameObject* simpleLoading = nullptr;
    engine::GameObject* loadingObject = nullptr;
    engine::GameObject* indicationForMask = nullptr;
    std::vector<engine::GameObject*> characters;

private:
    engine::GameObject& MakeTool(const std::string& name, bool listed);
    engine::GameObject& MakeCharacter(int number);

    std::map<std::string, engine::GameObject*> tools_;
    std::vector<engine::GameObject*> faces_, pictures_, cleared_;
    std::vector<Task> tasks_;
};

}  // namespace clinic_testing
