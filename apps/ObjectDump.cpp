/*
 * Describes a game object as a JSON object, whole or cut down to one entry. Of and Entry both go
 * through Build, which offers each entry in turn to a filter, so a value has the same name and
 * form in either. Entry splits a dotted path into the entry and the field to keep; the caller
 * still has to walk the full path in what comes back.
 */
#include "apps/ObjectDump.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"

namespace {

using nlohmann::json;

json Vector(engine::Vec3 v) {
    return engine::FieldCodec<engine::Vec3>::Dump(v);
}

// What a component is doing that is no declared field.
void AddLiveState(json& dump, const engine::Component& component) {
    if (const auto* source = dynamic_cast<const engine::AudioSource*>(&component))
        dump["isPlaying"] = source->isPlaying();
    if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(&component))
        dump["isPlaying"] = particles->isPlaying();
}

}  // namespace

json ObjectDump::Of(const engine::GameObject& object, const engine::ComponentRegistry& registry) {
    return Build(object, registry, std::nullopt, std::nullopt);
}

// "Image#2.color.a" gives the key "Image#2" and the field "color"; the "a" is dropped here, as the
// whole colour is dumped. A path without a dot, such as "activeSelf", asks for the entire entry.
json ObjectDump::Entry(const engine::GameObject& object, const engine::ComponentRegistry& registry,
                       std::string_view valuePath) {
    const size_t dot = valuePath.find('.');
    const std::string_view key = valuePath.substr(0, dot);
    if (dot == std::string_view::npos) return Build(object, registry, key, std::nullopt);
    const std::string_view rest = valuePath.substr(dot + 1);
    return Build(object, registry, key, rest.substr(0, rest.find('.')));
}

json ObjectDump::Build(const engine::GameObject& object, const engine::ComponentRegistry& registry,
                       std::optional<std::string_view> only, std::optional<std::string_view> field) {
    json dump = json::object();
    auto wanted = [&](std::string_view key) { return !only || *only == key; };
    // Takes a function rather than a value, so an entry that is not wanted costs a comparison and
    // is never computed.
    auto put = [&](std::string_view key, auto&& value) {
        if (wanted(key)) dump[std::string(key)] = value();
    };
    const engine::Transform& t = object.transform();
    put("path", [&] { return object.Path(); });
    put("tag", [&] { return object.tag(); });
    put("activeSelf", [&] { return object.activeSelf(); });
    put("activeInHierarchy", [&] { return object.activeInHierarchy(); });
    put("localPosition", [&] { return Vector(t.localPosition()); });
    put("position", [&] { return Vector(t.position()); });
    put("localRotation", [&] { return t.localRotation(); });
    put("rotation", [&] { return t.rotation(); });
    put("scale", [&] { return Vector(t.localScale()); });
    put("lossyScale", [&] { return Vector(t.lossyScale()); });
    put("childCount", [&] { return object.childCount(); });
    // The component is searched for only if the entry is wanted. An object without one gets no
    // "image" entry at all, rather than a null.
    if (const auto* image = wanted("image") ? object.GetComponent<engine::Image>() : nullptr)
        put("image", [&] {
            return json{{"color", engine::FieldCodec<engine::Color>::Dump(image->color)}, {"enabled", image->enabled()}};
        });
    if (const auto* collider = wanted("collider") ? object.GetComponent<engine::Collider2D>() : nullptr)
        put("collider", [&] { return json{{"enabled", collider->enabled()}, {"isTrigger", collider->isTrigger}}; });
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        const std::string_view type = registry.NameOf(*components[i]);
        // A prefix is enough to pass, because the key may carry a number: "Image#2" starts with
        // "Image". A longer type name that happens to begin the same way also passes here and is
        // dropped by the exact comparison in `put`.
        if (only && !only->starts_with(type)) continue;  // not its entry, whichever of its type it is
        int count = 1;
        // Counts the earlier components of the same type, including those the filter skips, so
        // numbers agree with the full dump: the first Image is "Image", the second "Image#2".
        for (size_t before = 0; before < i; ++before) count += registry.NameOf(*components[before]) == type ? 1 : 0;
        put(count == 1 ? std::string(type) : std::string(type) + "#" + std::to_string(count), [&] {
            json fields = registry.Dump(*components[i], field);
            // Asking for another field, such as "volume", leaves the playing state out; asking for
            // "isPlaying" adds it although it is no declared field.
            if (!field || *field == "isPlaying") AddLiveState(fields, *components[i]);
            return fields;
        });
    }
    // Stays an empty object when the wanted entry does not exist, so a later lookup finds nothing
    // there.
    return dump;
}
