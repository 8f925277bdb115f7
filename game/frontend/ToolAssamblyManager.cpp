#include "game/frontend/ToolAssamblyManager.h"

#include "engine/base/ProcessReset.h"

namespace {
// A fresh game starts with the first level.
const engine::ProcessReset reset([] { ToolAssamblyManager::LevelNumber = 0; });
}  // namespace
