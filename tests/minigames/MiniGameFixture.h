#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/HeadlessInput.h"
#include "engine/base/Vec3.h"
#include "tests/clinic/ClinicLevelFixture.h"

// A small clinic whose level is two tasks: the first is the one step that opens a mini-game (its
// tool is named as the clinic names it), the second a plain step after it. The mini-game's panel
// is made by the test; the fixture hands it to the clinic and reports where the level stands, so a
// test sees the mini-game hand control back.
class MiniGameFixture : public clinic_testing::ClinicLevelFixture {
protected:
    // The hole-filling task 7 and the x-ray task 23; the magnifier's bad-smell task 10.
    static constexpr int kHoleFilling = 7;
    static constexpr int kXRay = 23;
    static constexpr int kMouthSmell = 10;
    // The plain step after it: wiping inside the mouth, a task after every mini-game's.
    static constexpr int kLastTask = 24;

    void SetUp() override;

    // Starts the level with `tool` as the step of `task`, followed by the step of `kLastTask`.
    GameManager& OpenStep(int task, const std::string& tool);
    // A mini-game panel under the canvas, inactive, with its popup as child 1.
    engine::GameObject& MakePanel(const std::string& name);

    bool StepDone() const { return manager->CurruntTool == 1; }
    bool TaskDone() const { return manager->CompletedTask == 1; }

    // The pointer at a world point; each call is taken by the next frame.
    void PressAt(engine::Vec3 world);
    void MoveTo(engine::Vec3 world);
    void Release();

private:
    engine::HeadlessInput* input_ = nullptr;
    engine::Vec3 pointer_;
};
