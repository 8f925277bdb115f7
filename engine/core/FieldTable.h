#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

// Called with each reference of a value: where it is, its path, whether it is empty and whether it
// is required (declared with `field` all the way down, not `optional`).
struct ReferenceSeen {
    const void* ref;
    const std::string& path;
    bool empty;
    bool required;
};
using ReferenceVisitor = std::function<void(const ReferenceSeen&)>;

// One declared field of a type: how to read it from a scene file and dump it for the scenario
// runner. The owner is passed untyped; the table that built the field knows its type.
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const void* owner)> dump;
    // Visits every reference the field holds, with its path ("StarsParticle",
    // "AllTask[2].DefectedImage"); `required` is false inside an optional field.
    std::function<void(const void* owner, const std::string& at, bool required, const ReferenceVisitor& visit)>
        visitReferences;
    // May be left empty: the code tests it and goes without.
    bool optional = false;
};

namespace detail {
// The references in a value: none in a plain value; see the specializations below.
template <class V, class = void>
struct References {
    static void Visit(const V&, const std::string&, bool, const ReferenceVisitor&) {}
};
}  // namespace detail

// An operation callable by name (delayed calls, button bindings), with no argument or one. A type
// may declare two operations of one name, one with an argument and one without (overloads).
struct OperationInfo {
    std::string name;
    std::function<void(void* owner, const nlohmann::json* argument, LoadContext* ctx)> call;
    bool takesArgument = false;
};

// What a dump shows in place of a secret that is set.
inline constexpr const char* kHiddenSecret = "(hidden)";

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
                           [member](const void* owner, const std::string& at, bool required,
                                    const ReferenceVisitor& visit) {
                               detail::References<V>::Visit(static_cast<const T*>(owner)->*member, at, required, visit);
                           }});
        return *this;
    }

    // A field whose references may be empty: the code tests them and goes without. Every other
    // reference is required: a scene that leaves it empty switches its component off when it starts.
    template <class V, class Base>
    FieldTable& optional(std::string name, V Base::*member) {
        field(std::move(name), member);
        fields_.back().optional = true;
        return *this;
    }

    // A field that holds a secret (the key of an outside service): read from the scene like any
    // other, never written out in the clear. Its dump (what the scenario runner prints) only tells
    // whether it is set.
    template <class Base>
    FieldTable& secret(std::string name, std::string Base::*member) {
        field(std::move(name), member);
        fields_.back().dump = [member](const void* owner) -> nlohmann::json {
            return (static_cast<const T*>(owner)->*member).empty() ? "" : kHiddenSecret;
        };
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
struct References<Ref<T>> {
    static void Visit(const Ref<T>& v, const std::string& at, bool required, const ReferenceVisitor& visit) {
        visit({&v, at, !v, required});
    }
};

template <class V>
struct References<std::vector<V>> {
    static void Visit(const std::vector<V>& v, const std::string& at, bool required, const ReferenceVisitor& visit) {
        for (size_t i = 0; i < v.size(); ++i)
            References<V>::Visit(v[i], at + "[" + std::to_string(i) + "]", required, visit);
    }
};

template <class R>
struct References<R, std::enable_if_t<Reflected<R> && !std::is_base_of_v<Component, R>>> {
    static void Visit(const R& v, const std::string& at, bool required, const ReferenceVisitor& visit) {
        for (const FieldInfo& f : RecordFields<R>())
            f.visitReferences(&v, at + "." + f.name, required && !f.optional, visit);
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
