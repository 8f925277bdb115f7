#include "engine/core/SceneLoader.h"

#include <set>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneDocuments.h"

namespace engine {
namespace {
const std::set<std::string> kObjectKeys{"name", "tag", "layer", "active", "transform", "components", "children"};
const std::set<std::string> kTransformKeys{"position", "rotation", "scale"};
// The keys of a component entry that are not its fields.
const std::vector<std::string> kComponentKeys{"type", "enabled"};

const nlohmann::json* Member(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    return it == entry.end() ? nullptr : &*it;
}
}  // namespace

std::unique_ptr<Scene> SceneLoader::Load(const std::filesystem::path& file) {
    auto scene = Parse(SceneDocuments::Read(file), file.string());
    scene->file = file.string();
    return scene;
}

std::unique_ptr<Scene> SceneLoader::Parse(const nlohmann::json& document, const std::string& fileName) {
    auto scene = std::make_unique<Scene>();
    Scene* building = scene.get();
    LoadContext ctx(fileName, [building](const std::string& path) -> GameObject* {
        const size_t slash = path.find('/');
        const std::string_view rootName = std::string_view(path).substr(0, slash);
        for (GameObject* root : building->roots)
            if (root->name() == rootName)
                return slash == std::string::npos ? root : root->FindChild(std::string_view(path).substr(slash + 1));
        return nullptr;
    });
    ctx.where = fileName;
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
        ctx.Fail("a scene file is an object with an \"objects\" array");
    for (const auto& [key, value] : document.items())
        if (key != "objects") ctx.Fail("unknown top-level key '" + key + "'");
    for (const auto& entry : document["objects"]) scene->roots.Add(BuildObject(entry, "", ctx));
    ctx.ResolveDeferred();
    return scene;
}

std::unique_ptr<GameObject> SceneLoader::BuildObject(const nlohmann::json& entry, const std::string& parentPath,
                                                     LoadContext& ctx) {
    ctx.where = ctx.file() + ": object '" + (parentPath.empty() ? "" : parentPath + "/") + "?'";
    if (!entry.is_object()) ctx.Fail("an object entry must be a JSON object");
    const nlohmann::json* name = Member(entry, "name");
    if (!name || !name->is_string()) ctx.Fail("every object needs a \"name\" string");
    const std::string path = parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
    ctx.where = ctx.file() + ": object '" + path + "'";
    for (const auto& [key, value] : entry.items())
        if (!kObjectKeys.count(key)) ctx.Fail("unknown key '" + key + "'");

    auto object = std::make_unique<GameObject>(name->get<std::string>());
    if (const auto* tag = Member(entry, "tag")) {
        if (!tag->is_string()) ctx.Fail("\"tag\" must be a string");
        object->SetTag(tag->get<std::string>());
    }
    if (const auto* layer = Member(entry, "layer")) {
        if (!layer->is_number_integer() || layer->get<int>() < 0 || layer->get<int>() > 31)
            ctx.Fail("\"layer\" must be a whole number from 0 to 31");
        object->SetLayer(layer->get<int>());
    }
    if (const auto* active = Member(entry, "active")) {
        if (!active->is_boolean()) ctx.Fail("\"active\" must be true or false");
        object->activeSelf_ = active->get<bool>();
    }
    ReadTransform(*object, entry, ctx);
    if (const auto* components = Member(entry, "components")) {
        if (!components->is_array()) ctx.Fail("\"components\" must be an array");
        for (const auto& c : *components) AddComponent(*object, c, ctx);
    }
    if (const auto* children = Member(entry, "children")) {
        if (!children->is_array()) ctx.Fail("\"children\" must be an array");
        for (const auto& child : *children)
            object->AdoptChild(BuildObject(child, path, ctx), object->childCount());
    }
    return object;
}

void SceneLoader::ReadTransform(GameObject& object, const nlohmann::json& entry, LoadContext& ctx) {
    const nlohmann::json* transform = Member(entry, "transform");
    if (!transform) return;
    if (!transform->is_object()) ctx.Fail("\"transform\" must be an object");
    for (const auto& [key, value] : transform->items()) {
        const LoadContext::Place place(ctx, ": transform field '", key, "'");
        if (!kTransformKeys.count(key)) ctx.Fail("unknown field");
        if (key == "position") {
            Vec3 p;
            FieldCodec<Vec3>::Read(p, value, ctx);
            object.transform().SetLocalPosition(p);
        } else if (key == "rotation") {
            float r = 0;
            FieldCodec<float>::Read(r, value, ctx);
            object.transform().SetLocalRotation(r);
        } else {
            Vec3 s{1, 1, 1};
            if (value.is_number())
                s = {value.get<float>(), value.get<float>(), value.get<float>()};
            else
                FieldCodec<Vec3>::Read(s, value, ctx);
            if (value.is_array() && value.size() == 2) s.z = 1;
            object.transform().SetLocalScale(s);
        }
    }
}

void SceneLoader::AddComponent(GameObject& object, const nlohmann::json& entry, LoadContext& ctx) {
    if (!entry.is_object()) ctx.Fail("a component entry must be a JSON object");
    const nlohmann::json* type = Member(entry, "type");
    if (!type || !type->is_string()) ctx.Fail("every component needs a \"type\" string");
    const std::string typeName = type->get<std::string>();
    const ComponentRegistry::TypeInfo* info = registry_.Find(typeName);
    const LoadContext::Place place(ctx, ": component '", typeName, "'");
    if (!info) ctx.Fail("unknown component type");
    std::unique_ptr<Component> component = info->create();
    Component& added = *component;
    object.Attach(std::move(component));
    if (const auto* enabled = Member(entry, "enabled")) {
        if (!enabled->is_boolean()) ctx.Fail("\"enabled\" must be true or false");
        added.enabled_ = enabled->get<bool>();
    }
    detail::ReadFields(info->self(added), info->fields, entry, ctx, kComponentKeys);
}

}  // namespace engine
