#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/Object.h"
#include "engine/core/FieldCodec.h"

namespace engine {

class GameObject;

// One call a button makes when clicked: the operation `operation`, registered for the component
// type `component`, on that component of the object `target`, with `argument` for an operation
// that takes one (null: none). In scene files:
//     {"target": "Canvas/GameManager", "component": "GameManager", "operation": "teethSelection",
//      "argument": "Canvas/TeethPanel/1"}
struct ClickBinding {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    nlohmann::json argument;

    // Makes the call; a target gone or a bad argument is logged as an error naming `button`.
    void Invoke(const std::string& button) const;
};

// Read with the target checked once the scene is whole: it must carry the component, and the
// component type must have the operation.
template <>
struct FieldCodec<ClickBinding> {
    static void Read(ClickBinding& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json Dump(const ClickBinding& v);
};

}  // namespace engine
