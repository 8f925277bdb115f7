#pragma once
#include "engine/core/Component.h"

namespace engine {

// The input module beside a scene's event system (EventSystem), which feeds it the pointer. The
// engine reads the pointer itself; the module is switched on and off with its event system.
class StandaloneInputModule : public Component {};

}  // namespace engine
