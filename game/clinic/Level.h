#pragma once
#include <vector>

#include "engine/core/FieldTable.h"
#include "game/clinic/TaskList.h"

// One clinic level: its tasks in the order the player performs them (ascending values).
struct Level {
    std::vector<TaskList> TaskToPerform;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("TaskToPerform", &Level::TaskToPerform);
    }
};
