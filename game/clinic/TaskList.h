#pragma once
#include <array>
#include <cstdint>

#include "engine/core/FieldCodec.h"

// The kinds of treatment a level can ask for. The value is also the task's index in the clinic's
// table of tasks. Values 0 to 3 are done on the outside of the face, 4 and above inside the mouth.
enum class TaskList : int32_t {
    BandageCutting,
    SwellingLeft,
    SwellingRight,
    OuterSlive,
    ToothBrushCleaning,
    ReplacingUpper,
    ReplacingLowerTeeth,
    TeethFilling1,
    TeethFilling2,
    TeethFilling3,
    MouthSmell,
    ToothCleaning1,
    ToothCleaning2,
    ToothCleaning3,
    ToothCleaning4,
    ToothCleaning5,
    ToothCleaning6,
    PickGrass1,
    PickGrass2,
    PickGrass3,
    PickGrass4,
    PickGrass5,
    PickGrass6,
    XRayMachine,
    SlivaInside,
    Sucssion,
    Oxygen,
    Braces1,
    Braces2,
};

// The first task value that is done inside the open mouth.
inline constexpr int kFirstMouthTask = static_cast<int>(TaskList::ToothBrushCleaning);

template <>
struct engine::EnumNames<TaskList> {
    static constexpr std::array names{
        "BandageCutting", "SwellingLeft",  "SwellingRight",  "OuterSlive",     "ToothBrushCleaning",
        "ReplacingUpper", "ReplacingLowerTeeth", "TeethFilling1", "TeethFilling2", "TeethFilling3",
        "MouthSmell",     "ToothCleaning1", "ToothCleaning2", "ToothCleaning3", "ToothCleaning4",
        "ToothCleaning5", "ToothCleaning6", "PickGrass1",     "PickGrass2",     "PickGrass3",
        "PickGrass4",     "PickGrass5",     "PickGrass6",     "XRayMachine",    "SlivaInside",
        "Sucssion",       "Oxygen",         "Braces1",        "Braces2"};
};
