/*
 * Turns a parsed scene document into objects, in steps that can be spread over several calls.
 * Begin checks the top level and stacks the root entries; BuildNext then pops one entry, creates
 * its object with transform and components, hangs it in the scene and stacks its children. Work
 * deferred in the load context runs once the stack is empty. The context's `where` follows the
 * entry being read, so a failure names its place.
 */
#include "engine/core/SceneBuild.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {
namespace {
constexpr std::array<std::string_view, 7> kObjectKeys{"name", "tag", "layer", "active", "transform", "components", "children"};
constexpr std::array<std::string_view, 3> kTransformKeys{"position", "rotation", "scale"};

template <size_t N>
bool IsOneOf(const std::array<std::string_view, N>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
// The keys of a component entry that are not its fields.
const std::vector<std::string> kComponentKeys{"type", "enabled"};

// A key that is present with a null value still gives a pointer, so the callers' type checks
// reject it instead of taking it as absent.
const nlohmann::json* Member(const nlohmann::json& entry, std::string_view key) {
    auto it = entry.find(key);
    return it == entry.end() ? nullptr : &*it;
}

// The object at a slash-separated path among the scene's roots.
GameObject* FindIn(const Scene& scene, const std::string& path) {
    // "A/B/C" looks for root "A" and hands "B/C" to its FindChild. Only the first root of that
    // name is tried, even if a later one has the child.
    const size_t slash = path.find('/');
    const std::string_view rootName = std::string_view(path).substr(0, slash);
    for (GameObject* root : scene.roots)
        if (root->name() == rootName)
            return slash == std::string::npos ? root : root->FindChild(std::string_view(path).substr(slash + 1));
    return nullptr;
}
}  // namespace

// The lookup captures the address of the Scene itself, so `scene_` must be initialized before
// `ctx_`, as their order in the class ensures.
SceneBuild::SceneBuild(const ComponentRegistry& registry, const nlohmann::json& document, std::string fileName)
    : registry_(registry),
      document_(document),
      scene_(std::make_unique<Scene>()),
      ctx_(std::move(fileName), [scene = scene_.get()](const std::string& path) { return FindIn(*scene, path); }) {}

// With three objects and steps of 2, the first call builds two and returns false; the second
// builds the last, resolves the references and returns true. Further calls return true at once, so
// nothing is resolved twice.
bool SceneBuild::Continue(size_t objects) {
    if (whole_) return true;
    if (!std::exchange(begun_, true)) Begin();
    for (size_t built = 0; built < objects && !pending_.empty(); ++built) BuildNext();
    if (!pending_.empty()) return false;
    ctx_.ResolveDeferred();
    whole_ = true;
    return true;
}

void SceneBuild::Begin() {
    ctx_.where = ctx_.file();
    const nlohmann::json* objects = document_.is_object() ? Member(document_, "objects") : nullptr;
    if (!objects || !objects->is_array()) ctx_.Fail("a scene file is an object with an \"objects\" array");
    for (const auto& [key, value] : document_.items())
        if (key != "objects") ctx_.Fail("unknown top-level key '" + key + "'");
    // Stacked in reverse because entries are taken from the back: for A, B, C the stack holds C,
    // B, A, and A is built first.
    for (auto entry = objects->rbegin(); entry != objects->rend(); ++entry) pending_.push_back({&*entry, nullptr, ""});
}

void SceneBuild::BuildNext() {
    // Moved into a local, as stacking the children below may reallocate the stack.
    const Pending next = std::move(pending_.back());
    pending_.pop_back();
    const nlohmann::json& entry = *next.entry;
    const std::string prefix = next.parentPath.empty() ? "" : next.parentPath + "/";
    // The "?" stands in until the name is known to be valid: a nameless child of Root is reported
    // as 'Root/?'.
    ctx_.where = ctx_.file() + ": object '" + prefix + "?'";
    if (!entry.is_object()) ctx_.Fail("an object entry must be a JSON object");
    const nlohmann::json* name = Member(entry, "name");
    if (!name || !name->is_string()) ctx_.Fail("every object needs a \"name\" string");
    const std::string path = prefix + name->get<std::string>();
    ctx_.where = ctx_.file() + ": object '" + path + "'";
    for (const auto& [key, value] : entry.items())
        if (!IsOneOf(kObjectKeys, key)) ctx_.Fail("unknown key '" + key + "'");

    auto object = std::make_unique<GameObject>(name->get<std::string>());
    if (const auto* tag = Member(entry, "tag")) {
        if (!tag->is_string()) ctx_.Fail("\"tag\" must be a string");
        object->SetTag(tag->get<std::string>());
    }
    if (const auto* layer = Member(entry, "layer")) {
        if (!layer->is_number_integer() || layer->get<int>() < 0 || layer->get<int>() > 31)
            ctx_.Fail("\"layer\" must be a whole number from 0 to 31");
        object->SetLayer(layer->get<int>());
    }
    if (const auto* active = Member(entry, "active")) {
        if (!active->is_boolean()) ctx_.Fail("\"active\" must be true or false");
        object->activeSelf_ = active->get<bool>();
        object->RefreshActiveInHierarchy();
    }
    ReadTransform(*object, entry);
    if (const auto* components = Member(entry, "components")) {
        if (!components->is_array()) ctx_.Fail("\"components\" must be an array");
        for (const auto& c : *components) AddComponent(*object, c);
    }
    const nlohmann::json* children = Member(entry, "children");
    if (children && !children->is_array()) ctx_.Fail("\"children\" must be an array");

    // Taken before the move empties `object`; the children's entries keep this address as their
    // parent.
    GameObject& built = *object;
    // Inserting at `childCount()` appends, which keeps siblings in file order.
    if (next.parent)
        next.parent->AdoptChild(std::move(object), next.parent->childCount());
    else
        scene_->roots.Add(std::move(object));
    if (!children) return;
    // The children land above the entries already waiting, so a whole subtree is finished before
    // the next sibling: root A with children B and C, then root D, is built as A, B, C, D.
    for (auto child = children->rbegin(); child != children->rend(); ++child) pending_.push_back({&*child, &built, path});
}

void SceneBuild::ReadTransform(GameObject& object, const nlohmann::json& entry) {
    const nlohmann::json* transform = Member(entry, "transform");
    if (!transform) return;
    if (!transform->is_object()) ctx_.Fail("\"transform\" must be an object");
    for (const auto& [key, value] : transform->items()) {
        // Lives for one pass of the loop, so each field's name is cut from `where` before the next
        // is added.
        const LoadContext::Place place(ctx_, ": transform field '", key, "'");
        if (!IsOneOf(kTransformKeys, key)) ctx_.Fail("unknown field");
        if (key == "position") {
            Vec3 p;
            FieldCodec<Vec3>::Read(p, value, ctx_);
            object.transform().SetLocalPosition(p);
        } else if (key == "rotation") {
            float r = 0;
            FieldCodec<float>::Read(r, value, ctx_);
            object.transform().SetLocalRotation(r);
        } else {
            // A single number scales all axes alike, so 2 gives (2, 2, 2). An array of two leaves
            // depth unscaled: z is set to 1 after the read, so [2, 3] gives (2, 3, 1).
            Vec3 s{1, 1, 1};
            if (value.is_number())
                s = {value.get<float>(), value.get<float>(), value.get<float>()};
            else
                FieldCodec<Vec3>::Read(s, value, ctx_);
            if (value.is_array() && value.size() == 2) s.z = 1;
            object.transform().SetLocalScale(s);
        }
    }
}

void SceneBuild::AddComponent(GameObject& object, const nlohmann::json& entry) {
    if (!entry.is_object()) ctx_.Fail("a component entry must be a JSON object");
    const nlohmann::json* type = Member(entry, "type");
    if (!type || !type->is_string()) ctx_.Fail("every component needs a \"type\" string");
    const std::string typeName = type->get<std::string>();
    const ComponentRegistry::TypeInfo* info = registry_.Find(typeName);
    // Placed before the check for an unknown type, so that the message includes the type's name.
    const LoadContext::Place place(ctx_, ": component '", typeName, "'");
    if (!info) ctx_.Fail("unknown component type");
    std::unique_ptr<Component> component = info->create();
    // Still reaches the component after its ownership has passed to the object.
    Component& added = *component;
    object.Attach(std::move(component));
    if (const auto* enabled = Member(entry, "enabled")) {
        if (!enabled->is_boolean()) ctx_.Fail("\"enabled\" must be true or false");
        added.enabled_ = enabled->get<bool>();
    }
    detail::ReadFields(info->self(added), info->fields, entry, ctx_, kComponentKeys);
}

}  // namespace engine
