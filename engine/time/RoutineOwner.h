#pragma once
#include <string>
#include <string_view>

#include "engine/base/Object.h"

namespace engine {

// What owns routines and delayed calls, as the scheduler sees it: a component, which lives in
// the room above.
class RoutineOwner : public Object {
public:
    // Whether its routines may go on: a component's object is active in the hierarchy.
    virtual bool RunsRoutines() const = 0;
    // Where it stands in the tree, for messages.
    virtual std::string OwnerPath() const = 0;
    // Runs a registered operation by name for a delayed call; false when it has none of that name.
    virtual bool CallOperation(const std::string& operation) = 0;
    // The type name it was registered under, for messages.
    virtual std::string TypeName() const = 0;
    // Reaching through an empty reference stopped `during` (a hook, a routine, an operation): the
    // owner says which reference and switches itself off.
    virtual void ReferenceFailed(const EmptyReference& failure, std::string_view during) = 0;
};

}  // namespace engine
