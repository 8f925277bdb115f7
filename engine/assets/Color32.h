#pragma once
#include <cstdint>

#include "engine/core/FieldCodec.h"

namespace engine {

// A colour with one byte per channel, in the order R, G, B, A.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr bool operator==(const Color32&) const = default;
};

// In scene files a byte colour is [r, g, b] or [r, g, b, a] with whole numbers from 0 to 255.
template <>
struct FieldCodec<Color32> {
    static void Read(Color32& v, const nlohmann::json& j, LoadContext& ctx) {
        bool ok = j.is_array() && (j.size() == 3 || j.size() == 4);
        for (size_t i = 0; ok && i < j.size(); ++i) ok = j[i].is_number_integer() && j[i].get<int>() >= 0 && j[i].get<int>() <= 255;
        if (!ok) ctx.Fail("expected [r, g, b] or [r, g, b, a] with whole numbers from 0 to 255, got " + j.dump());
        v = {j[0].get<uint8_t>(), j[1].get<uint8_t>(), j[2].get<uint8_t>(), j.size() == 4 ? j[3].get<uint8_t>() : uint8_t{255}};
    }
    static nlohmann::json Dump(const Color32& v) { return {v.r, v.g, v.b, v.a}; }
};

}  // namespace engine
