#include "apps/desktop/ArtCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/ArtLibrary.h"
#include "engine/base/Log.h"

namespace {

// Larger pictures are drawn scaled up from this size rather than rasterized into huge textures.
constexpr float kLargestSide = 2048;
// Head room so that a picture growing a little (a pulse, a tween) keeps its texture.
constexpr float kGrowthMargin = 1.25f;

SDL_Surface* LoadSvg(const std::filesystem::path& file, int width, int height) {
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!stream) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, width, height);
    SDL_RWclose(stream);
    return surface;
}

}  // namespace

SDL_Rect ArtCache::Part::In(int width, int height) const {
    return {static_cast<int>(std::lround(left * static_cast<float>(width))), static_cast<int>(std::lround(top * static_cast<float>(height))),
            std::max(1, static_cast<int>(std::lround((right - left) * static_cast<float>(width)))),
            std::max(1, static_cast<int>(std::lround((bottom - top) * static_cast<float>(height))))};
}

void ArtCache::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

ArtCache::ArtCache(SDL_Renderer& renderer, std::filesystem::path artDirectory)
    : renderer_(renderer), artDirectory_(std::move(artDirectory)) {}

ArtCache::~ArtCache() = default;

std::filesystem::path ArtCache::FileOf(const std::string& name) const { return artDirectory_ / (name + ".svg"); }

bool ArtCache::Prepare(const std::string& name, float width, float height) {
    return Prepared(name, width, height) != nullptr;
}

ArtCache::Entry* ArtCache::Prepared(const std::string& name, float width, float height) {
    if (name.empty() || broken_.count(name)) return nullptr;
    Entry& entry = entries_[name];
    if (entry.naturalWidth <= 0 && !LoadNaturalSize(name, entry)) {
        entries_.erase(name);
        return nullptr;
    }
    const float scale = std::max(width / entry.naturalWidth, height / entry.naturalHeight);
    const bool tooSmall = !entry.raster || entry.raster->w < std::min(kLargestSide, std::ceil(entry.naturalWidth * scale)) ||
                          entry.raster->h < std::min(kLargestSide, std::ceil(entry.naturalHeight * scale));
    if (tooSmall && !Rasterize(name, entry, scale * kGrowthMargin)) {
        entries_.erase(name);
        return nullptr;
    }
    return &entry;
}

SDL_Texture* ArtCache::Drawn(const std::string& name, float width, float height, Part part, int pixelsWide, int pixelsHigh) {
    Entry* entry = Prepared(name, width, height);
    if (!entry || pixelsWide < 1 || pixelsHigh < 1) return nullptr;
    const SDL_Rect pixels = part.In(entry->raster->w, entry->raster->h);
    const CopyKey key{pixels.x, pixels.y, pixels.w, pixels.h, pixelsWide, pixelsHigh};
    Copy& copy = entry->copies[key];
    copy.drawn = true;
    if (!copy.texture) copy.texture = Stretch(*entry->raster, key);
    return copy.texture.get();
}

SdlTexture ArtCache::Stretch(const SDL_Surface& raster, const CopyKey& key) {
    const auto& [x, y, partWidth, partHeight, width, height] = key;
    Surface stretched(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, raster.format->format));
    if (!stretched) return nullptr;
    const SDL_Rect part{x, y, partWidth, partHeight};
    // The part is wholly inside the raster (texture coordinates from 0 to 1), as SDL's own stretch wants it.
    if (SDL_SoftStretchLinear(const_cast<SDL_Surface*>(&raster), &part, stretched.get(), nullptr) != 0) return nullptr;
    SdlTexture texture(SDL_CreateTextureFromSurface(&renderer_, stretched.get()));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

void ArtCache::EndFrame() {
    for (auto& [name, entry] : entries_)
        for (auto copy = entry.copies.begin(); copy != entry.copies.end();) {
            if (!copy->second.drawn) {
                copy = entry.copies.erase(copy);
            } else {
                copy->second.drawn = false;
                ++copy;
            }
        }
}

bool ArtCache::LoadNaturalSize(const std::string& name, Entry& entry) {
    const auto size = engine::ArtLibrary::NativeSize(name);  // warns once about a file without a size
    if (!size || size->x <= 0 || size->y <= 0) {
        broken_.insert(name);
        return false;
    }
    entry.naturalWidth = size->x;
    entry.naturalHeight = size->y;
    return true;
}

bool ArtCache::Rasterize(const std::string& name, Entry& entry, float scale) {
    scale = std::min(scale, kLargestSide / std::max(entry.naturalWidth, entry.naturalHeight));
    const int width = std::max(1, static_cast<int>(std::ceil(entry.naturalWidth * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(entry.naturalHeight * scale)));
    Surface surface(LoadSvg(FileOf(name), width, height));
    if (!surface) {
        Complain(name, std::string("cannot be drawn: ") + SDL_GetError());
        return false;
    }
    entry.raster = std::move(surface);
    entry.copies.clear();
    return true;
}

void ArtCache::Complain(const std::string& name, const std::string& problem) {
    broken_.insert(name);
    engine::Log::Warning("Art file " + FileOf(name).string() + " " + problem + ": pictures named '" + name +
                         "' are not drawn");
}
