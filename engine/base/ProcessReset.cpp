#include "engine/base/ProcessReset.h"

namespace engine {

// Resets are registered by static objects of other files, created before main in no set order:
// the list is made on first use.
std::vector<ProcessReset::Action>& ProcessReset::actions() {
    static std::vector<Action> all;
    return all;
}

ProcessReset::ProcessReset(Action reset) { actions().push_back(reset); }

void ProcessReset::ResetAll() {
    for (Action reset : actions()) reset();
}

}  // namespace engine
