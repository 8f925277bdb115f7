// The scene loader on any text: it refuses it with a message that starts with the file's name, or
// builds a tree that mirrors the document. A built scene, written back as a scene file, loads
// again into the same scene (same objects, transforms, components and field values).
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneError.h"
#include "tests/fuzz/FuzzJson.h"
#include "tests/fuzz/FuzzRule.h"

namespace {

using fuzzing::Require;
using nlohmann::json;

constexpr const char* kFile = "fuzz.json";

json Vec(engine::Vec3 v) { return {v.x, v.y, v.z}; }

json Write(const engine::GameObject& object, const engine::ComponentRegistry& registry) {
    json entry{{"name", object.name()}, {"tag", object.tag()}, {"layer", object.layer()}, {"active", object.activeSelf()}};
    const auto& t = object.transform();
    entry["transform"] = {{"position", Vec(t.localPosition())}, {"rotation", t.localRotation()}, {"scale", Vec(t.localScale())}};
    entry["components"] = json::array();
    for (const auto& component : object.components()) {
        json c = registry.Dump(*component);
        c["type"] = std::string(registry.NameOf(*component));
        entry["components"].push_back(c);
    }
    entry["children"] = json::array();
    for (size_t i = 0; i < object.childCount(); ++i) entry["children"].push_back(Write(*object.GetChild(i), registry));
    return entry;
}

json Write(const engine::Scene& scene, const engine::ComponentRegistry& registry) {
    json objects = json::array();
    for (const auto& root : scene.roots) objects.push_back(Write(*root, registry));
    return {{"objects", objects}};
}

// Object paths name one object only when no name holds a slash and siblings differ.
bool PathsAreUnique(const json& objects) {
    std::set<std::string> names;
    for (const json& entry : objects) {
        const std::string name = entry["name"].get<std::string>();
        if (name.find('/') != std::string::npos || !names.insert(name).second) return false;
        if (entry.contains("children") && !PathsAreUnique(entry["children"])) return false;
    }
    return true;
}

size_t CountEntries(const json& objects) {
    size_t count = 0;
    for (const json& entry : objects) count += 1 + (entry.contains("children") ? CountEntries(entry["children"]) : 0);
    return count;
}

size_t CountObjects(const engine::GameObject& object) {
    size_t count = 1;
    for (size_t i = 0; i < object.childCount(); ++i) count += CountObjects(*object.GetChild(i));
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto* engine = new engine::Engine();  // one for the whole run: it owns the registry
    const engine::ComponentRegistry& registry = engine->registry();
    const std::optional<json> read = fuzzing::ReadJson(data, size);
    if (!read) return 0;
    const json& document = *read;
    std::unique_ptr<engine::Scene> scene;
    try {
        scene = engine->BuildScene(document, kFile);
    } catch (const engine::SceneError& e) {
        Require(std::string(e.what()).rfind(kFile, 0) == 0, std::string("the refusal names the file: ") + e.what());
        return 0;
    }
    size_t objects = 0;
    for (const auto& root : scene->roots) objects += CountObjects(*root);
    Require(objects == CountEntries(document.at("objects")), "one object for each entry of the file");

    const json written = Write(*scene, registry);
    std::unique_ptr<engine::Scene> again;
    try {
        again = engine->BuildScene(written, kFile);
    } catch (const engine::SceneError& e) {
        Require(false, std::string("a loaded scene written back loads again: ") + e.what() + "\n" + written.dump());
    }
    // References are written as paths, which find the object they were read from only when unique.
    if (PathsAreUnique(document.at("objects")))
        Require(Write(*again, registry) == written, "a loaded scene written back loads as the same scene:\n" + written.dump());
    return 0;
}
