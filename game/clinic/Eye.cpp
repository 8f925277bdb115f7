/*
 * Moves a pupil each frame from its rest point towards the current step's tool. Start must record
 * the rest point first, because every later position is built from it.
 */
#include "game/clinic/Eye.h"

#include "game/clinic/GameManager.h"
#include "game/clinic/GameManagerDragHandler.h"

namespace {
constexpr float kShortest = 0.00001f;
}

void Eye::Start() { myVec = transform().position().xy(); }

void Eye::Update() {
    const GameManager* manager = GameManager::instance.get();
    if (!manager) return;
    // A negative step becomes a huge index and fails the bounds test, like the index past the last
    // step.
    const auto step = static_cast<size_t>(manager->CurruntTool);
    const GameManagerDragHandler* handler = nullptr;
    if (step < manager->UseabletoolsList.size())
        if (const auto& tool = manager->UseabletoolsList[step].ToolObject)
            handler = tool->GetComponent<GameManagerDragHandler>();
    if (!handler) {
        transform().SetPosition({myVec.x, myVec.y, 0});
        return;
    }
    // A tool that cannot be dragged just now (between steps) leaves the pupil where it looked last.
    if (!handler->enabled()) return;
    LookAt(handler->transform().position().xy());
}

void Eye::LookAt(engine::Vec2 world) {
    engine::Vec2 d = world - transform().position().xy();
    const float length = d.Length();
    // An offset of (3, 4) becomes (0.6, 0.8), moving the pupil by (0.12, 0.16); a near-zero length
    // gives no direction instead of a division by zero.
    d = length > kShortest ? d / length : engine::Vec2{};
    transform().SetPosition({myVec.x + kLookDistance * d.x, myVec.y + kLookDistance * d.y, 0});
}
