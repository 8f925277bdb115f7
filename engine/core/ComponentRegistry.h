#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldTable.h"

namespace engine {

class Component;

// Component types by name, each with the fields and operations it declares, so scene files can
// create and configure them and the scenario runner can print them.
class ComponentRegistry {
public:
    struct TypeInfo {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        std::vector<FieldInfo> fields;
        std::vector<OperationInfo> operations;
        // The address the field table works on (differs from the Component base under multiple bases).
        std::function<void*(Component&)> self;
    };


    // Registers T under `name`; T lists its fields in `static void Reflect(FieldTable<T>&)`.
    template <class T>
    void Register(const std::string& name) {
        TypeInfo info{name,
                      [] {
                          auto created = std::make_unique<T>();
                          created->template DeclareHooks<T>();
                          return created;
                      },
                      {}, {},
                      [](Component& c) -> void* { return static_cast<T*>(&c); }};
        if constexpr (Reflected<T>) {
            FieldTable<T> table;
            T::Reflect(table);
            info.fields = std::move(table.fields());
            info.operations = std::move(table.operations());
        }
        Add(typeid(T), std::move(info));
    }

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(const Component& component) const;
    // The name it was registered under (the type's own name when it was not), kept as long as the registry.
    std::string_view NameOf(const Component& component) const;
    // Calls a named operation, with an argument for the one-argument kind; false when unknown.
    bool Call(Component& component, const std::string& operation, const nlohmann::json* argument,
              LoadContext* ctx = nullptr) const;
    bool HasOperation(const Component& component, const std::string& operation) const;
    // The paths of the required references the component's fields leave empty.
    std::vector<std::string> MissingReferences(const Component& component) const;
    // The path of the component's field that is the reference at `ref`, if one is.
    std::optional<std::string> ReferencePath(const Component& component, const void* ref) const;
    // The component's declared fields with their current values ("enabled" among them), or only
    // the one named `only` (nothing when it has no such field).
    nlohmann::json Dump(const Component& component, std::optional<std::string_view> only = std::nullopt) const;

private:
    void VisitReferences(const Component& component, const ReferenceVisitor& visit) const;
    void Add(const std::type_info& type, TypeInfo info);

    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    // The same by the address of the type's record, found without hashing the type's name (a type
    // whose record has a copy elsewhere, as one from another shared library may, is found by name).
    std::unordered_map<const std::type_info*, TypeInfo*> byRecord_;
};

}  // namespace engine
