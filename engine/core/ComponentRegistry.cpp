/*
 * Looks up what a component's type declared and applies it to a live component: running
 * operations, dumping fields and finding references. Each of these first finds the TypeInfo by the
 * component's dynamic type, then uses `self` to turn the component into the address its field and
 * operation functions expect. Types must be added before they can be found; for an unregistered
 * type the queries give an empty or false answer instead of failing. The detail functions do the
 * reading and dumping for any owner with a field list.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Component.h"

namespace engine {

void ComponentRegistry::Add(const std::type_info& type, TypeInfo info) {
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    // The two type maps hold plain pointers into the record that `byName_` owns, so they are
    // filled before ownership moves there.
    byType_[std::type_index(type)] = owned.get();
    byRecord_[&type] = owned.get();
    byName_[owned->name] = std::move(owned);
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(const Component& component) const {
    // The dynamic type, matched exactly: an unregistered subclass is not found under its
    // registered base.
    const std::type_info& type = typeid(component);
    if (auto it = byRecord_.find(&type); it != byRecord_.end()) return it->second;
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

std::string_view ComponentRegistry::NameOf(const Component& component) const {
    const TypeInfo* info = Find(component);
    // Both names outlive the call, the first in the registry's record and the second in the type's
    // own static record, so a view is enough.
    return info ? std::string_view(info->name) : typeid(component).name();
}

bool ComponentRegistry::Call(Component& component, const std::string& operation, const nlohmann::json* argument,
                             LoadContext* ctx) const {
    const TypeInfo* info = Find(component);
    if (!info) return false;
    // The overload that fits the call (with or without an argument), else the one of that name.
    const OperationInfo* chosen = nullptr;
    for (const OperationInfo& op : info->operations)
        if (op.name == operation && (!chosen || op.takesArgument == (argument != nullptr))) chosen = &op;
    if (!chosen) return false;
    if (component.referencesMissing()) {
        Log::Warning("Operation '" + operation + "' of " + info->name + " on '" + component.gameObject().Path() +
                     "' not run: the component is switched off for its missing references");
        // True means the operation is known, not that it ran.
        return true;
    }
    // RunHook catches an empty reference met inside the operation, so the call still reports true
    // after such a failure.
    component.RunHook("operation '" + operation + "'", [&] { chosen->call(info->self(component), argument, ctx); });
    return true;
}

bool ComponentRegistry::HasOperation(const Component& component, const std::string& operation) const {
    const TypeInfo* info = Find(component);
    return info && std::any_of(info->operations.begin(), info->operations.end(),
                               [&](const OperationInfo& op) { return op.name == operation; });
}

nlohmann::json ComponentRegistry::Dump(const Component& component, std::optional<std::string_view> only) const {
    auto wanted = [&](std::string_view name) { return !only || *only == name; };
    nlohmann::json out = nlohmann::json::object();
    if (const TypeInfo* info = Find(component)) {
        // `self` takes a mutable component; the cast is only for that, as the address is kept as a
        // const pointer.
        const void* self = info->self(const_cast<Component&>(component));
        for (const FieldInfo& f : info->fields)
            if (wanted(f.name)) out[f.name] = f.dump(self);
    }
    // Written after the declared fields, so it replaces a field that is itself named "enabled".
    if (wanted("enabled")) out["enabled"] = component.enabled();
    return out;
}

void ComponentRegistry::VisitReferences(const Component& component, const ReferenceVisitor& visit) const {
    const TypeInfo* info = Find(component);
    if (!info) return;
    const void* self = info->self(const_cast<Component&>(component));
    // The flag is turned round here: fields record `optional`, visitors are told `required`.
    for (const FieldInfo& f : info->fields) f.visitReferences(self, f.name, !f.optional, visit);
}

std::vector<std::string> ComponentRegistry::MissingReferences(const Component& component) const {
    std::vector<std::string> missing;
    VisitReferences(component, [&](const ReferenceSeen& seen) {
        if (seen.empty && seen.required) missing.push_back(seen.path);
    });
    return missing;
}

std::optional<std::string> ComponentRegistry::ReferencePath(const Component& component, const void* ref) const {
    std::optional<std::string> path;
    VisitReferences(component, [&](const ReferenceSeen& seen) {
        // Fields after a match are still visited, so the last match wins.
        if (seen.ref == ref) path = seen.path;
    });
    return path;
}

namespace detail {

// Goes by the keys in the JSON, not by the field list: a declared field the JSON leaves out is not
// read and keeps the value the owner already had.
void ReadFields(void* owner, const std::vector<FieldInfo>& fields, const nlohmann::json& j, LoadContext& ctx,
                const std::vector<std::string>& ignored) {
    // A named key rather than a structured binding: clang 14 cannot capture those in the lambda.
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        if (std::find(ignored.begin(), ignored.end(), key) != ignored.end()) continue;
        auto field = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == key; });
        const LoadContext::Place place(ctx, ": field '", key, "'");
        // The read below dereferences `field`, so this relies on Fail not returning.
        if (field == fields.end()) ctx.Fail("unknown field");
        field->read(owner, item.value(), ctx);
    }
}

nlohmann::json DumpFields(const void* owner, const std::vector<FieldInfo>& fields) {
    // Starts as an object, so an empty field list gives {} and not null.
    nlohmann::json out = nlohmann::json::object();
    for (const FieldInfo& f : fields) out[f.name] = f.dump(owner);
    return out;
}

}  // namespace detail
}  // namespace engine
