/*
 * Finds the drag handler of the clinic's current tool, so a mini-game can report back to it.
 */
#include "game/minigames/CurrentClinicTool.h"

#include "game/clinic/GameManager.h"
#include "game/clinic/GameManagerDragHandler.h"

GameManagerDragHandler* CurrentClinicToolHandler() {
    GameManager* manager = GameManager::instance.get();
    // A negative index must stop here, as the size_t cast would make it huge.
    if (!manager || manager->CurruntTool < 0 ||
        manager->CurruntTool >= static_cast<int>(manager->UseabletoolsList.size()))
        return nullptr;
    engine::GameObject* tool = manager->UseabletoolsList[static_cast<size_t>(manager->CurruntTool)].ToolObject.get();
    return tool ? tool->GetComponent<GameManagerDragHandler>() : nullptr;
}
