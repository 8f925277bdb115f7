/*
 * Enters each game component class in the given registry under a string key. The keys are
 * literals, separate from the C++ names, so a renamed class can keep the key that scene files use.
 * A new type needs its header and its own call here.
 */
#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/clinic/GameManager.h"
#include "game/clinic/GameManagerDragHandler.h"
#include "game/clinic/GrabObject_Gameplay.h"
#include "game/clinic/GrabObject_Tool.h"
#include "game/clinic/GrabTool.h"
#include "game/frontend/Loading.h"
#include "game/frontend/SoundManager.h"
#include "game/paint/PaintDemoController.h"
#include "game/paint/PaintEngine.h"
#include "game/paint/PaintUndoManager.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameManager>("GameManager");
    registry.Register<GameManagerDragHandler>("GameManagerDragHandler");
    registry.Register<GrabObject_Gameplay>("GrabObject_Gameplay");
    registry.Register<GrabObject_Tool>("GrabObject_Tool");
    registry.Register<GrabTool>("GrabTool");
    registry.Register<Loading>("Loading");
    registry.Register<SoundManager>("SoundManager");
    // The key leaves out the Painting namespace.
    registry.Register<Painting::PaintDemoController>("PaintDemoController");
    registry.Register<Painting::PaintEngine>("PaintEngine");
    registry.Register<Painting::PaintUndoManager>("PaintUndoManager");
}
