#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/Texture2D.h"

namespace engine {

// What a renderer draws with: a named shader's texture properties ("_MainTex", "_MaskTex") and
// the textures set on them. Only the properties the shader declares can hold a texture.
class Material {
public:
    explicit Material(std::string name, std::set<std::string> textureProperties = {"_MainTex"});

    std::string name;

    bool HasProperty(const std::string& property) const { return properties_.count(property) > 0; }
    // The texture on a property; empty for an unset or undeclared property.
    std::shared_ptr<Texture2D> GetTexture(const std::string& property) const;
    // Setting an undeclared property is ignored, as a shader without it would do.
    void SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture);

    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }

private:
    std::set<std::string> properties_;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

}  // namespace engine
