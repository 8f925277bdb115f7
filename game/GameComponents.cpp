#include "game/GameComponents.h"

#include "engine/ComponentRegistry.h"

void RegisterGameComponents(engine::ComponentRegistry& /*registry*/) {}
