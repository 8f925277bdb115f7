#pragma once
#include <string>

#include "engine/core/FieldCodec.h"

// The member's name of a monetization enumeration as the reports spell it ("Interstitial"); a value
// that names no member is written as its number, so a stray value still shows in the report.
template <engine::NamedEnum E>
std::string EnumName(E value) {
    const auto& names = engine::EnumNames<E>::names;
    const auto index = static_cast<long long>(value);
    if (index >= 0 && index < static_cast<long long>(names.size())) return names[static_cast<size_t>(index)];
    return std::to_string(index);
}
