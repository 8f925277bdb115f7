/*
 * Hands the component registry one function that ties each clinic class to the string scene files
 * know it by. The registrar is a namespace-scope object that nothing else refers to, so this file
 * has to be linked into the program for the names to exist.
 */
#include "engine/core/ComponentRegistrar.h"
#include "engine/core/ComponentRegistry.h"
#include "game/clinic/BracesSelection.h"
#include "game/clinic/CheckColor.h"
#include "game/clinic/Eye.h"
#include "game/clinic/GameManager.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/clinic/GrabObject_Gameplay.h"
#include "game/clinic/GrabObject_Tool.h"
#include "game/clinic/GrabTool.h"
#include "game/clinic/Mask.h"
#include "game/clinic/Minigame_PerfumeSelection.h"
#include "game/clinic/Minigame_teetheSelection.h"
#include "game/clinic/OpenMouthSetting.h"

namespace {

// The clinic's components, under the names its scene files use.
const engine::ComponentRegistrar clinic([](engine::ComponentRegistry& registry) {
    // The string is independent of the C++ name: a class may be renamed freely while its string
    // stays, but changing the string breaks scenes that use it.
    registry.Register<GameManager>("GameManager");
    registry.Register<GameManagerDragHandler>("GameManagerDragHandler");
    registry.Register<GrabObject_Gameplay>("GrabObject_Gameplay");
    registry.Register<GrabObject_Tool>("GrabObject_Tool");
    registry.Register<GrabTool>("GrabTool");
    registry.Register<BracesSelection>("BracesSelection");
    registry.Register<CheckColor>("CheckColor");
    registry.Register<Eye>("Eye");
    registry.Register<Mask>("Mask");
    registry.Register<Minigame_PerfumeSelection>("Minigame_PerfumeSelection");
    registry.Register<Minigame_teetheSelection>("Minigame_teetheSelection");
    registry.Register<OpenMouthSetting>("OpenMouthSetting");
});

}  // namespace
