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

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface LoadSvg(const std::filesystem::path& file, int width, int height) {
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!stream) return nullptr;
    Surface surface(IMG_LoadSizedSVG_RW(stream, width, height));
    SDL_RWclose(stream);
    return surface;
}

}  // namespace

ArtCache::ArtCache(SDL_Renderer& renderer, std::filesystem::path artDirectory)
    : renderer_(renderer), artDirectory_(std::move(artDirectory)) {}

std::filesystem::path ArtCache::FileOf(const std::string& name) const { return artDirectory_ / (name + ".svg"); }

SDL_Texture* ArtCache::Get(const std::string& name, float width, float height) {
    if (name.empty() || broken_.count(name)) return nullptr;
    Entry& entry = entries_[name];
    if (entry.naturalWidth <= 0 && !LoadNaturalSize(name, entry)) {
        entries_.erase(name);
        return nullptr;
    }
    const float scale = std::max(width / entry.naturalWidth, height / entry.naturalHeight);
    const bool tooSmall = entry.width < std::min(kLargestSide, std::ceil(entry.naturalWidth * scale)) ||
                          entry.height < std::min(kLargestSide, std::ceil(entry.naturalHeight * scale));
    if ((!entry.texture || tooSmall) && !Rasterize(name, entry, scale * kGrowthMargin)) {
        entries_.erase(name);
        return nullptr;
    }
    return entry.texture.get();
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
    Surface surface = LoadSvg(FileOf(name), width, height);
    SdlTexture texture(surface ? SDL_CreateTextureFromSurface(&renderer_, surface.get()) : nullptr);
    if (!texture) {
        Complain(name, std::string("cannot be drawn: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    entry.texture = std::move(texture);
    entry.width = surface->w;
    entry.height = surface->h;
    return true;
}

void ArtCache::Complain(const std::string& name, const std::string& problem) {
    broken_.insert(name);
    engine::Log::Warning("Art file " + FileOf(name).string() + " " + problem + ": pictures named '" + name +
                         "' are not drawn");
}
