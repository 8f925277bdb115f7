/*
 * Builds textures, sprites, materials and meshes from their scene-file JSON, and dumps short
 * summaries of them. Each Read takes the same path: null clears the pointer, then the shape and
 * keys are checked, values are read with fallbacks, and the resource is made. Sprites and
 * materials read their textures through the texture codec, so its checks apply there too. The
 * steps after a check count on ctx.Fail not returning.
 */
#include "engine/assets/DrawingFields.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/LoadContext.h"

namespace engine {
namespace {

using nlohmann::json;

void ExpectObject(const json& j, LoadContext& ctx, const char* what) {
    if (!j.is_object()) ctx.Fail(std::string("expected ") + what + ", got " + detail::KindName(j));
}

// Stops at a key outside the list, so a misspelt optional key is reported instead of quietly
// giving its fallback.
void RefuseUnknownKeys(const json& j, LoadContext& ctx, std::initializer_list<const char*> known) {
    for (const auto& [key, value] : j.items()) {
        bool found = false;
        for (const char* k : known) found = found || key == k;
        if (!found) ctx.Fail("unknown key \"" + key + "\"");
    }
}

template <class V>
V Value(const json& j, const char* key, V fallback, LoadContext& ctx) {
    // Only an absent key gives the fallback; a key set to null still goes to the codec.
    if (!j.contains(key)) return fallback;
    V value = fallback;
    // Lives until the return, so it covers the codec's whole Read.
    const LoadContext::Place place(ctx, ": ", key);
    FieldCodec<V>::Read(value, j.at(key), ctx);
    return value;
}

// Whether pixel (x, y) shows the pattern colour.
bool OnPattern(const std::string& pattern, int x, int y, int w, int h, int cell) {
    // With cell 8, pixel (8, 0) sums to 1 and shows the pattern colour; (0, 0) and (8, 8) sum to 0
    // and 2 and keep the base colour.
    if (pattern == "checker") return ((x / cell) + (y / cell)) % 2 == 1;
    // Vertical stripes: with cell 8, columns 8 to 15 show the pattern colour.
    if (pattern == "stripes") return (x / cell) % 2 == 1;
    // Measured from the pixel's centre, hence the 0.5. In a 4 by 4 texture pixel (1, 0) is about
    // 1.58 from the middle and inside the radius of 2; the corner (0, 0), at about 2.12, is
    // outside. The cell plays no part.
    float dx = static_cast<float>(x) + 0.5f - static_cast<float>(w) / 2, dy = static_cast<float>(y) + 0.5f - static_cast<float>(h) / 2;
    return std::hypot(dx, dy) < static_cast<float>(std::min(w, h)) / 2;  // disc
}

}  // namespace

void FieldCodec<std::shared_ptr<Texture2D>>::Read(std::shared_ptr<Texture2D>& v, const json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    ExpectObject(j, ctx, "a texture {\"width\", \"height\", \"color\", ...}");
    RefuseUnknownKeys(j, ctx, {"name", "width", "height", "color", "pattern", "patternColor", "cell", "readable"});
    // The fallback of 0 makes a missing width or height fail the range check below.
    int width = Value<int>(j, "width", 0, ctx), height = Value<int>(j, "height", 0, ctx);
    if (width < 1 || height < 1 || width > 8192 || height > 8192)
        ctx.Fail("a texture needs a width and a height from 1 to 8192");
    std::string pattern = Value<std::string>(j, "pattern", "none", ctx);
    if (pattern != "none" && pattern != "checker" && pattern != "stripes" && pattern != "disc")
        ctx.Fail("unknown texture pattern \"" + pattern + "\" (none, checker, stripes or disc)");
    int cell = Value<int>(j, "cell", 8, ctx);
    // OnPattern divides by the cell, so zero must not get past here.
    if (cell < 1) ctx.Fail("a pattern cell is at least 1 pixel");
    Color color = Value<Color>(j, "color", {1, 1, 1, 1}, ctx);
    Color patternColor = Value<Color>(j, "patternColor", {0, 0, 0, 1}, ctx);
    // Starts filled with the base colour; the loop overwrites only pattern pixels, row by row at y
    // * width + x.
    std::vector<Color> colors(static_cast<size_t>(width) * height, color);
    if (pattern != "none")
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (OnPattern(pattern, x, y, width, height, cell)) colors[static_cast<size_t>(y) * width + x] = patternColor;
    v = std::make_shared<Texture2D>(width, height);
    v->name = Value<std::string>(j, "name", "", ctx);
    v->SetPixels(colors);
    v->Apply();
    // Set once the pixels are in, so the file's flag plays no part in filling them.
    v->isReadable = Value<bool>(j, "readable", true, ctx);
}

json FieldCodec<std::shared_ptr<Texture2D>>::Dump(const std::shared_ptr<Texture2D>& v) {
    if (!v) return nullptr;
    return {{"name", v->name}, {"width", v->width()}, {"height", v->height()}};
}

void FieldCodec<std::shared_ptr<Sprite>>::Read(std::shared_ptr<Sprite>& v, const json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    ExpectObject(j, ctx, "a sprite {\"texture\": ...}");
    RefuseUnknownKeys(j, ctx, {"texture"});
    // A missing texture and a null one both arrive here as null and are refused.
    auto texture = Value<std::shared_ptr<Texture2D>>(j, "texture", nullptr, ctx);
    if (!texture) ctx.Fail("a sprite needs a texture");
    v = std::make_shared<Sprite>(texture);
}

json FieldCodec<std::shared_ptr<Sprite>>::Dump(const std::shared_ptr<Sprite>& v) {
    if (!v) return nullptr;
    return {{"texture", FieldCodec<std::shared_ptr<Texture2D>>::Dump(v->texture())}};
}

void FieldCodec<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& v, const json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    ExpectObject(j, ctx, "a material {\"name\", \"properties\", \"textures\"}");
    RefuseUnknownKeys(j, ctx, {"name", "properties", "textures"});
    // Without the key the material declares just _MainTex; repeated names collapse in the set.
    auto properties = Value<std::vector<std::string>>(j, "properties", {"_MainTex"}, ctx);
    v = std::make_shared<Material>(Value<std::string>(j, "name", "", ctx),
                                   std::set<std::string>(properties.begin(), properties.end()));
    if (!j.contains("textures")) return;
    const json& textures = j.at("textures");
    ExpectObject(textures, ctx, "textures by property name");
    for (const auto& [property, texture] : textures.items()) {
        // SetTexture would drop an undeclared property silently, so the mistake has to be reported
        // here.
        if (!v->HasProperty(property)) ctx.Fail("texture for \"" + property + "\", which the material does not declare");
        std::shared_ptr<Texture2D> made;
        FieldCodec<std::shared_ptr<Texture2D>>::Read(made, texture, ctx);
        v->SetTexture(property, made);
    }
}

json FieldCodec<std::shared_ptr<Material>>::Dump(const std::shared_ptr<Material>& v) {
    if (!v) return nullptr;
    return {{"name", v->name}};
}

void FieldCodec<std::shared_ptr<Mesh>>::Read(std::shared_ptr<Mesh>& v, const json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    ExpectObject(j, ctx, "a mesh {\"quad\": [width, height]}");
    RefuseUnknownKeys(j, ctx, {"quad"});
    // The zero fallback makes a missing quad fail the size check.
    Vec2 size = Value<Vec2>(j, "quad", {0, 0}, ctx);
    if (size.x <= 0 || size.y <= 0) ctx.Fail("a quad needs a positive width and height");
    v = Mesh::Quad(size.x, size.y);
}

json FieldCodec<std::shared_ptr<Mesh>>::Dump(const std::shared_ptr<Mesh>& v) {
    if (!v) return nullptr;
    // Just a vertex count, 4 for a quad; Read takes the "quad" form instead.
    return {{"vertices", v->vertices.size()}};
}

}  // namespace engine
