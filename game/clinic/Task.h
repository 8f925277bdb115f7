#pragma once
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "game/clinic/TaskList.h"
#include "game/clinic/tool.h"

// One kind of treatment as shown on the patient, and the tool steps that do it, in order.
struct Task {
    TaskList SelectTask{};
    engine::Ref<engine::GameObject> DefectedImage;  // the problem, shown until the task is done
    engine::Ref<engine::GameObject> ClearedImage;   // the healthy look; may be empty
    std::vector<tool> RelatedTools;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("SelectTask", &Task::SelectTask)
            .field("DefectedImage", &Task::DefectedImage)
            .optional("ClearedImage", &Task::ClearedImage)
            .field("RelatedTools", &Task::RelatedTools);
    }
};
