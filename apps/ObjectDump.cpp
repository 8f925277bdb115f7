#include "apps/ObjectDump.h"

#include <map>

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
    const engine::Transform& t = object.transform();
    json dump{{"path", object.Path()},
              {"tag", object.tag()},
              {"activeSelf", object.activeSelf()},
              {"activeInHierarchy", object.activeInHierarchy()},
              {"localPosition", Vector(t.localPosition())},
              {"position", Vector(t.position())},
              {"localRotation", t.localRotation()},
              {"rotation", t.rotation()},
              {"scale", Vector(t.localScale())},
              {"lossyScale", Vector(t.lossyScale())},
              {"childCount", object.childCount()}};
    if (const auto* image = object.GetComponent<engine::Image>())
        dump["image"] = {{"color", engine::FieldCodec<engine::Color>::Dump(image->color)},
                         {"enabled", image->enabled()}};
    if (const auto* collider = object.GetComponent<engine::Collider2D>())
        dump["collider"] = {{"enabled", collider->enabled()}, {"isTrigger", collider->isTrigger}};
    std::map<std::string, int> seen;
    for (const auto& component : object.components()) {
        const std::string type = registry.NameOf(*component);
        const int count = ++seen[type];
        json fields = registry.Dump(*component);
        AddLiveState(fields, *component);
        dump[count == 1 ? type : type + "#" + std::to_string(count)] = std::move(fields);
    }
    return dump;
}
