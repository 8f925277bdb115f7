/*
 * Maps a tool object's name to what it must touch. Tweezers are recognised by prefix, the rest by
 * exact name, and other names give an empty result.
 */
#include "game/clinic/ToolTargets.h"

#include <array>
#include <utility>

std::optional<ToolTargets::Target> ToolTargets::Of(const std::string& toolName) {
    // The flags follow the order of Target's fields: isTag, onTaskPicture, fades. Those left out
    // are false, so "sucker" touches its task's own picture and fades it.
    static const std::array<std::pair<const char*, Target>, 12> kTargets{{
        {"scissor", {"bandageCollider"}},
        {"tissue", {"sliva", false, false, true}},
        {"Brush", {"dirt", true, false, true}},
        {"holefiller", {"HoleToFill", false, true}},
        {"magnify", {"smell"}},
        {"Perfume", {"smell", false, false, true}},
        {"sucker", {"cavity", false, true, true}},
        {"XRay", {"crack", false, false, true}},
        {"tissueInner", {"water", false, false, true}},
        {"SuckWater", {"MouthWater"}},
        {"Oxygen", {"OxygenCol"}},
        {"braces", {"Brace", false, true}},
    }};
    if (toolName.starts_with("tweezer_")) return Target{"grass", false, true};
    for (const auto& [tool, target] : kTargets)
        if (toolName == tool) return target;
    return std::nullopt;
}
