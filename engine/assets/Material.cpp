/*
 * Stores and finds textures by property name, with the declared set deciding which names can be
 * stored.
 */
#include "engine/assets/Material.h"

#include <utility>

namespace engine {

Material::Material(std::string materialName, std::set<std::string> textureProperties)
    : name(std::move(materialName)), properties_(std::move(textureProperties)) {}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& property) const {
    auto found = textures_.find(property);
    return found == textures_.end() ? nullptr : found->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture) {
    // A null texture is stored too, and GetTexture then answers as for an unset property.
    if (HasProperty(property)) textures_[property] = std::move(texture);
}

}  // namespace engine
