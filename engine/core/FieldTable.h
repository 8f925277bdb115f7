#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

// One declared field of a type: how to read it from a scene file and dump it for the scenario
// runner. The owner is passed untyped; the table that built the field knows its type.
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const void* owner)> dump;
    // Adds the paths of the required references the field leaves empty ("StarsParticle",
    // "AllTask[2].DefectedImage"); unset for a field declared optional.
    std::function<void(const void* owner, const std::string& at, std::vector<std::string>& missing)> findMissing;
};

namespace detail {
// The empty references in a value: none in a plain value; see the specializations below.
template <class V, class = void>
struct MissingReferences {
    static void Find(const V&, const std::string&, std::vector<std::string>&) {}
};
}  // namespace detail

// An operation callable by name (delayed calls, button bindings), with no argument or one. A type
// may declare two operations of one name, one with an argument and one without (overloads).
struct OperationInfo {
    std::string name;
    std::function<void(void* owner, const nlohmann::json* argument, LoadContext* ctx)> call;
    bool takesArgument = false;
};

// The fields and operations a type declares in its `Reflect`, under the names the game uses.
template <class T>
class FieldTable {
public:
    template <class V, class Base>
    FieldTable& field(std::string name, V Base::*member) {
        static_assert(std::is_base_of_v<Base, T>);
        fields_.push_back({std::move(name),
                           [member](void* owner, const nlohmann::json& j, LoadContext& ctx) {
                               FieldCodec<V>::Read(static_cast<T*>(owner)->*member, j, ctx);
                           },
                           [member](const void* owner) {
                               return FieldCodec<V>::Dump(static_cast<const T*>(owner)->*member);
                           },
                           [member](const void* owner, const std::string& at, std::vector<std::string>& missing) {
                               detail::MissingReferences<V>::Find(static_cast<const T*>(owner)->*member, at, missing);
                           }});
        return *this;
    }

    // A field whose references may be empty: the code tests them and goes without. Every other
    // reference is required: a scene that leaves it empty switches its component off when it starts.
    template <class V, class Base>
    FieldTable& optional(std::string name, V Base::*member) {
        field(std::move(name), member);
        fields_.back().findMissing = nullptr;
        return *this;
    }

    template <class Base>
    FieldTable& operation(std::string name, void (Base::*method)()) {
        operations_.push_back({std::move(name), [method](void* owner, const nlohmann::json*, LoadContext*) {
                                   (static_cast<T*>(owner)->*method)();
                               },
                               false});
        return *this;
    }

    template <class Base, class A>
    FieldTable& operation(std::string name, void (Base::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        operations_.push_back({std::move(name), [method, name](void* owner, const nlohmann::json* j, LoadContext* ctx) {
                                   Arg value{};
                                   if (j) {
                                       LoadContext fallback("", [](const std::string&) { return nullptr; });
                                       LoadContext& use = ctx ? *ctx : fallback;
                                       FieldCodec<Arg>::Read(value, *j, use);
                                       use.ResolveDeferred();  // object arguments are paths
                                   }
                                   (static_cast<T*>(owner)->*method)(value);
                               },
                               true});
        return *this;
    }

    std::vector<FieldInfo>& fields() { return fields_; }
    std::vector<OperationInfo>& operations() { return operations_; }

private:
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
};

namespace detail {
// Reads a JSON object into the fields of `owner`; keys in `ignored` are the caller's own.
void ReadFields(void* owner, const std::vector<FieldInfo>& fields, const nlohmann::json& j, LoadContext& ctx,
                const std::vector<std::string>& ignored);
nlohmann::json DumpFields(const void* owner, const std::vector<FieldInfo>& fields);

template <class R>
std::vector<FieldInfo>& RecordFields() {
    static std::vector<FieldInfo> fields = [] {
        FieldTable<R> table;
        R::Reflect(table);
        return table.fields();
    }();
    return fields;
}

template <class T>
struct MissingReferences<Ref<T>> {
    static void Find(const Ref<T>& v, const std::string& at, std::vector<std::string>& missing) {
        if (!v) missing.push_back(at);
    }
};

template <class V>
struct MissingReferences<std::vector<V>> {
    static void Find(const std::vector<V>& v, const std::string& at, std::vector<std::string>& missing) {
        for (size_t i = 0; i < v.size(); ++i) MissingReferences<V>::Find(v[i], at + "[" + std::to_string(i) + "]", missing);
    }
};

template <class R>
struct MissingReferences<R, std::enable_if_t<Reflected<R> && !std::is_base_of_v<Component, R>>> {
    static void Find(const R& v, const std::string& at, std::vector<std::string>& missing) {
        for (const FieldInfo& f : RecordFields<R>())
            if (f.findMissing) f.findMissing(&v, at + "." + f.name, missing);
    }
};
}  // namespace detail

template <Reflected R>
    requires(!std::derived_from<R, Component>)
void FieldCodec<R>::Read(R& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail(std::string("expected an object, got ") + j.type_name());
    detail::ReadFields(&v, detail::RecordFields<R>(), j, ctx, {});
}

template <Reflected R>
    requires(!std::derived_from<R, Component>)
nlohmann::json FieldCodec<R>::Dump(const R& v) {
    return detail::DumpFields(&v, detail::RecordFields<R>());
}

}  // namespace engine
