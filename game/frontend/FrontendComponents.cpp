/*
 * Ties each front-end component class to the string that stands for it in scene files. The whole
 * list sits in one lambda given to a constant at namespace scope, so it is handed over during
 * static initialization and needs no call from elsewhere. The compiler does not check the strings
 * against the class names: when a class is renamed, its string has to stay as it is for as long as
 * scene files carry it.
 */
#include "engine/core/ComponentRegistrar.h"
#include "engine/core/ComponentRegistry.h"
#include "game/frontend/GrownUpsButton.h"
#include "game/frontend/Loading.h"
#include "game/frontend/LoadingDots.h"
#include "game/frontend/MainScene.h"
#include "game/frontend/MySplashScene.h"
#include "game/frontend/ParentalGate.h"
#include "game/frontend/PuzzleSceneDragHandler.h"
#include "game/frontend/SelectionController.h"
#include "game/frontend/SelectionDragHandler.h"
#include "game/frontend/SoundManager.h"
#include "game/frontend/SoundSwitch.h"
#include "game/frontend/ToolAssamblyManager.h"

namespace {

// The front end's components, under the names its scene files use.
const engine::ComponentRegistrar frontend([](engine::ComponentRegistry& registry) {
    registry.Register<GrownUpsButton>("GrownUpsButton");
    registry.Register<Loading>("Loading");
    registry.Register<LoadingDots>("LoadingDots");
    registry.Register<MainScene>("MainScene");
    registry.Register<MySplashScene>("MySplashScene");
    registry.Register<ParentalGate>("ParentalGate");
    registry.Register<PuzzleSceneDragHandler>("PuzzleSceneDragHandler");
    registry.Register<SelectionController>("SelectionController");
    registry.Register<SelectionDragHandler>("SelectionDragHandler");
    registry.Register<SoundManager>("SoundManager");
    registry.Register<SoundSwitch>("SoundSwitch");
    registry.Register<ToolAssamblyManager>("ToolAssamblyManager");
});

}  // namespace
