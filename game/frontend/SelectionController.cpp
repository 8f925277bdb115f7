#include "game/frontend/SelectionController.h"

#include "engine/base/ProcessReset.h"

namespace {
// A fresh game starts with the first patient.
const engine::ProcessReset reset([] { SelectionController::CharacterNumber = 0; });
}  // namespace
