#pragma once
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"

// One tool step: one use of one tool object, by dragging it or by tapping its button.
struct tool {
    engine::Ref<engine::GameObject> ToolObject;
    engine::Ref<engine::GameObject> ToolHint;  // may be empty
    bool IsDragable = false;
    bool IistableTool = false;  // the tool object is one of the palette's children

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("ToolObject", &tool::ToolObject)
            .optional("ToolHint", &tool::ToolHint)
            .field("IsDragable", &tool::IsDragable)
            .field("IistableTool", &tool::IistableTool);
    }
};
