/*
 * Reads, checks, writes and runs click bindings. Read takes the fields from JSON and defers the
 * check that the target has the component and the operation. Invoke looks the component up again
 * by name on each call, since the target may have gone in the meantime, and calls the operation
 * through the registry. A SceneError thrown by that call is logged and goes no further.
 */
#include "engine/ui/ClickBinding.h"

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The first component whose registered name matches is taken, so a second one of the same type on
// the object is not reached.
Component* FindComponent(const GameObject& target, const std::string& typeName) {
    const ComponentRegistry& registry = World::Current().registry();
    for (const auto& c : target.components())
        if (registry.NameOf(*c) == typeName) return c.get();
    return nullptr;
}

// Object paths of the running scene, for object arguments.
GameObject* FindLiveObject(const std::string& path) {
    // "Canvas/Panel/1" splits into the root "Canvas" and the child path "Panel/1"; a path without
    // a slash names the root itself. The first root with a matching name decides the result, even
    // if the child is not found under it.
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (GameObject* root : World::Current().RootObjects())
        if (root->name() == rootName) return slash == std::string::npos ? root : root->FindChild(path.substr(slash + 1));
    return nullptr;
}

std::string RequiredString(const nlohmann::json& j, const char* key, LoadContext& ctx) {
    auto it = j.find(key);
    // Fail must not return here, because the next line reads through the iterator.
    if (it == j.end() || !it->is_string()) ctx.Fail(std::string("a click binding needs a \"") + key + "\" string");
    return it->get<std::string>();
}

}  // namespace

void ClickBinding::Invoke(const std::string& button) const {
    const std::string what = "Button '" + button + "': click binding " + component + "." + operation;
    GameObject* object = target.get();
    Component* receiver = object ? FindComponent(*object, component) : nullptr;
    if (!receiver) {
        Log::Error(what + ": the target is gone");
        return;
    }
    LoadContext ctx(what, FindLiveObject);
    ctx.where = what + ": argument";
    try {
        World::Current().registry().Call(*receiver, operation, argument.is_null() ? nullptr : &argument, &ctx);
    } catch (const SceneError& e) {
        Log::Error(e.what());
    }
}

void FieldCodec<ClickBinding>::Read(ClickBinding& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail(std::string("expected a click binding object, got ") + j.type_name());
    // Unknown keys are rejected, so a misspelled "argument" is reported instead of being silently
    // dropped.
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "operation" && key != "argument")
            ctx.Fail("unknown click binding key '" + key + "'");
    if (!j.contains("target")) ctx.Fail("a click binding needs a \"target\" object path");
    FieldCodec<Ref<GameObject>>::Read(v.target, j["target"], ctx);
    v.component = RequiredString(j, "component", ctx);
    v.operation = RequiredString(j, "operation", ctx);
    v.argument = j.value("argument", nlohmann::json());
    // The deferred check holds `v` by reference, so the binding must stay at the same address
    // until the check has run.
    ctx.Defer([&v](LoadContext& c) {
        const ComponentRegistry& registry = World::Current().registry();
        const ComponentRegistry::TypeInfo* type = registry.Find(v.component);
        if (!type) c.Fail("unknown component type '" + v.component + "'");
        if (!v.target) c.Fail("a click binding needs a target object");
        Component* receiver = FindComponent(*v.target, v.component);
        if (!receiver) c.Fail("object \"" + v.target->Path() + "\" has no " + v.component);
        if (!registry.HasOperation(*receiver, v.operation))
            c.Fail(v.component + " has no operation '" + v.operation + "'");
    });
}

nlohmann::json FieldCodec<ClickBinding>::Dump(const ClickBinding& v) {
    nlohmann::json out{{"target", FieldCodec<Ref<GameObject>>::Dump(v.target)},
                       {"component", v.component},
                       {"operation", v.operation}};
    // A null argument is left out; Read turns the missing key back into null.
    if (!v.argument.is_null()) out["argument"] = v.argument;
    return out;
}

}  // namespace engine
