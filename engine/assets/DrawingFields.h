#pragma once
#include <memory>

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/FieldCodec.h"

namespace engine {

template <>
struct EnumNames<FilterMode> {
    static constexpr std::array names{"Point", "Bilinear", "Trilinear"};
};

// Scene-file forms of the drawing resources, made when the scene loads:
//   texture:  {"name": "Surface", "width": 512, "height": 512, "color": [1, 1, 1, 1],
//              "pattern": "checker" | "stripes" | "disc", "patternColor": [0, 0, 0, 1], "cell": 16,
//              "readable": true}     (pattern, patternColor, cell and readable are optional)
//   sprite:   {"texture": TEXTURE}   (the whole texture)
//   material: {"name": "Canvas", "properties": ["_MainTex", "_MaskTex"], "textures": {"_MainTex": TEXTURE}}
//   mesh:     {"quad": [width, height]}
// null stands for none.
template <>
struct FieldCodec<std::shared_ptr<Texture2D>> {
    static void Read(std::shared_ptr<Texture2D>& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json Dump(const std::shared_ptr<Texture2D>& v);
};

template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static void Read(std::shared_ptr<Sprite>& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json Dump(const std::shared_ptr<Sprite>& v);
};

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void Read(std::shared_ptr<Material>& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json Dump(const std::shared_ptr<Material>& v);
};

template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static void Read(std::shared_ptr<Mesh>& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json Dump(const std::shared_ptr<Mesh>& v);
};

}  // namespace engine
