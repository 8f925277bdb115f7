#include "engine/core/ComponentRegistrar.h"
#include "engine/core/ComponentRegistry.h"
#include "game/paint/PaintDemoController.h"
#include "game/paint/PaintEngine.h"
#include "game/paint/PaintUndoManager.h"

namespace {

// The paint subsystem's components, under the names its scene files use.
const engine::ComponentRegistrar paint([](engine::ComponentRegistry& registry) {
    registry.Register<Painting::PaintDemoController>("PaintDemoController");
    registry.Register<Painting::PaintEngine>("PaintEngine");
    registry.Register<Painting::PaintUndoManager>("PaintUndoManager");
});

}  // namespace
