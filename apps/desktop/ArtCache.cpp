/*
 * Turns named SVG files into textures in two steps: a raster with some room to grow, then copies
 * of its parts stretched to the exact pixels they cover. A drawing passes from the name to its
 * entry, has the raster made if the present one is too small, and then finds or makes the copy
 * under its key. Names that fail go into a set that later requests check first. The caller
 * brackets the drawings of a frame with StartFrame and EndFrame, since the frame numbers and drawn
 * marks they keep decide which copies stay and when a picture counts as animating.
 */
#include "apps/desktop/ArtCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/ArtLibrary.h"
#include "engine/base/Log.h"

namespace {

// Larger pictures are drawn scaled up from this size rather than rasterized into huge textures.
constexpr float kLargestSide = 2048;
// Head room so that a picture growing a little (a pulse, a tween) keeps its texture.
constexpr float kGrowthMargin = 1.25f;

// The 32-bit format with alpha whose colour channels lie where the renderer's output has them.
Uint32 CopyFormatOf(SDL_Renderer& renderer) {
    SDL_Window* window = SDL_RenderGetWindow(&renderer);
    int bits = 0;
    Uint32 red = 0, green = 0, blue = 0, alpha = 0;
    if (window && SDL_PixelFormatEnumToMasks(SDL_GetWindowPixelFormat(window), &bits, &red, &green, &blue, &alpha) && bits == 32) {
        // The alpha mask is whatever bits the colours leave over: with red, green and blue in the
        // low three bytes it is 0xFF000000. A layout SDL has no name for falls through to
        // ARGB8888.
        const Uint32 withAlpha = SDL_MasksToPixelFormatEnum(32, red, green, blue, ~(red | green | blue));
        if (withAlpha != SDL_PIXELFORMAT_UNKNOWN) return withAlpha;
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

// Mirrors 32-bit pixels in place: each row end for end, and the rows top for bottom.
void Mirror(void* pixels, int pitch, int width, int height, int flip) {
    // The pitch counts bytes and may exceed the row's pixels, so rows are found by byte offset
    // before the cast.
    auto row = [&](int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<ptrdiff_t>(y) * pitch); };
    if (flip & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < height; ++y) std::reverse(row(y), row(y) + width);
    // Only half the rows are walked, as each swap settles two: of 5 rows, 0 swaps with 4 and 1
    // with 3, and the middle one stays.
    if (flip & SDL_FLIP_VERTICAL)
        for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y) + width, row(height - 1 - y));
}

}  // namespace

// Edges are scaled and rounded: left 0.25 and right 0.75 of a picture 200 wide give x 50 and width
// 100. A sliver that rounds to 0 still gets one pixel, so there is something to stretch.
SDL_Rect ArtCache::Part::In(int width, int height) const {
    return {static_cast<int>(std::lround(left * static_cast<float>(width))), static_cast<int>(std::lround(top * static_cast<float>(height))),
            std::max(1, static_cast<int>(std::lround((right - left) * static_cast<float>(width)))),
            std::max(1, static_cast<int>(std::lround((bottom - top) * static_cast<float>(height))))};
}

ArtCache::ArtCache(SDL_Renderer& renderer, std::filesystem::path artDirectory)
    : renderer_(renderer), artDirectory_(std::move(artDirectory)), workers_(PictureWorkers::ThreadsForThisMachine(), CopyFormatOf(renderer)) {}

ArtCache::~ArtCache() = default;

std::filesystem::path ArtCache::FileOf(const std::string& name) const { return artDirectory_ / (name + ".svg"); }

bool ArtCache::Prepare(const std::string& name, float width, float height) {
    return Prepared(name, width, height) != nullptr;
}

// Only queues the work and leaves the entry's raster as it is; Rasterize collects the result when
// a drawing needs the picture.
void ArtCache::PrepareAhead(const std::string& name, float width, float height) {
    if (Entry* entry = Known(name))
        if (auto picture = Needed(name, *entry, width, height)) workers_.Ahead(*picture);
}

ArtCache::Entry* ArtCache::Prepared(const std::string& name, float width, float height) {
    Entry* entry = Known(name);
    if (!entry) return nullptr;
    // Rasterize has already marked the name as broken when it fails, so dropping the entry does
    // not lead to another try.
    if (auto picture = Needed(name, *entry, width, height); picture && !Rasterize(name, *entry, *picture)) {
        entries_.erase(name);
        return nullptr;
    }
    return entry;
}

ArtCache::Entry* ArtCache::Known(const std::string& name) {
    if (name.empty() || broken_.count(name)) return nullptr;
    // Creates a blank entry on first use, whose natural width of 0 means the size is still to be
    // read. The pointer handed out stays valid while other names are added, as map nodes do not
    // move.
    Entry& entry = entries_[name];
    if (entry.naturalWidth <= 0 && !LoadNaturalSize(name, entry)) {
        entries_.erase(name);
        return nullptr;
    }
    return &entry;
}

std::optional<PictureWorkers::Picture> ArtCache::Needed(const std::string& name, const Entry& entry, float width,
                                                        float height) const {
    // The larger ratio wins, so the raster covers the drawing both ways while keeping the
    // picture's own proportions.
    const float scale = std::max(width / entry.naturalWidth, height / entry.naturalHeight);
    const bool tooSmall = !entry.raster || entry.raster->w < std::min(kLargestSide, std::ceil(entry.naturalWidth * scale)) ||
                          entry.raster->h < std::min(kLargestSide, std::ceil(entry.naturalHeight * scale));
    if (!tooSmall) return std::nullopt;
    // A 100 x 50 picture drawn at 200 x 100 has scale 2 and is rasterized at 2.5, giving 250 x
    // 125; it can then grow to 250 wide before a new raster is needed.
    const float margined = std::min(scale * kGrowthMargin, kLargestSide / std::max(entry.naturalWidth, entry.naturalHeight));
    return PictureWorkers::Picture{FileOf(name), std::max(1, static_cast<int>(std::ceil(entry.naturalWidth * margined))),
                                   std::max(1, static_cast<int>(std::ceil(entry.naturalHeight * margined)))};
}

ArtCache::Drawing ArtCache::Drawn(const std::string& name, float width, float height, Part part, int pixelsWide,
                                 int pixelsHigh, int flip) {
    Entry* entry = Prepared(name, width, height);
    if (!entry || pixelsWide < 1 || pixelsHigh < 1) return {};
    const SDL_Rect pixels = part.In(entry->raster->w, entry->raster->h);
    const CopyKey key{pixels.x, pixels.y, pixels.w, pixels.h, pixelsWide, pixelsHigh, flip};
    auto [found, isNewSize] = entry->copies.try_emplace(key);
    Copy& copy = found->second;
    // Marks the copy as used, which keeps it through the next EndFrame.
    copy.drawn = true;
    if (isNewSize) {
        copy.firstFrame = frame_;
        // A picture first changing size in frame 10 gets a smooth copy and resizedFrame 10.
        // StartFrame(11) then sets scaling, so another new size in frame 11 goes to the scratch
        // texture. If frame 12 keeps that size, its key is found without a texture and an older
        // firstFrame, and the smooth copy is made below.
        if (entry->drawnLastTime) entry->resizedFrame = frame_;
        if (entry->drawnLastTime && entry->scaling) return Restretched(*entry, key);
    } else if (!copy.texture && copy.firstFrame == frame_) {
        return Restretched(*entry, key);  // a size first drawn in this frame, in an animation
    }
    if (!copy.texture) {
        Copy made = Stretch(*entry, key);
        copy.texture = std::move(made.texture);
        copy.opaque = made.opaque;
    }
    return {copy.texture.get(), copy.opaque, std::nullopt, flip};
}

std::optional<SDL_Color> ArtCache::PlainColour(const std::string& name, float width, float height) {
    const Entry* entry = Prepared(name, width, height);
    if (!entry || !entry->uniform) return std::nullopt;
    SDL_Color colour;
    // In a uniform raster the first pixel speaks for the rest.
    SDL_GetRGBA(*static_cast<const Uint32*>(entry->raster->pixels), entry->raster->format, &colour.r, &colour.g, &colour.b, &colour.a);
    return colour;
}

ArtCache::Drawing ArtCache::Restretched(Entry& entry, const CopyKey& key) {
    const int width = key[4], height = key[5];
    int scratchWidth = 0, scratchHeight = 0;
    if (entry.scratch) SDL_QueryTexture(entry.scratch.get(), nullptr, nullptr, &scratchWidth, &scratchHeight);
    if (scratchWidth < width || scratchHeight < height) {
        // Made at least as large as the raster, so sizes up to the raster's reuse it without
        // another allocation. Smaller sizes fill only its top left corner, which is why the
        // drawing carries a source area.
        entry.scratch.reset(SDL_CreateTexture(&renderer_, entry.raster->format->format, SDL_TEXTUREACCESS_STREAMING,
                                              std::max(width, entry.raster->w), std::max(height, entry.raster->h)));
        if (!entry.scratch) return {};
        SDL_SetTextureBlendMode(entry.scratch.get(), SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect area{0, 0, width, height};
    if (!StretchInto(entry, key, *entry.scratch, area, SDL_ScaleModeNearest)) return {};
    return {entry.scratch.get(), entry.opaque, area, key[6]};
}

ArtCache::Copy ArtCache::Stretch(const Entry& entry, const CopyKey& key) {
    const int width = key[4], height = key[5];
    Copy copy{SdlTexture(SDL_CreateTexture(&renderer_, entry.raster->format->format, SDL_TEXTUREACCESS_STREAMING, width, height)),
              entry.opaque};
    if (!copy.texture || !StretchInto(entry, key, *copy.texture, {0, 0, width, height}, SDL_ScaleModeLinear)) return {};
    SDL_SetTextureBlendMode(copy.texture.get(), SDL_BLENDMODE_BLEND);
    return copy;
}

// Fills the locked area of the texture through a surface that wraps its memory. The texture must
// have the raster's pixel format, as SDL's soft stretch does not convert between formats.
bool ArtCache::StretchInto(const Entry& entry, const CopyKey& key, SDL_Texture& texture, const SDL_Rect& area,
                           SDL_ScaleMode mode) {
    const auto& [x, y, partWidth, partHeight, width, height, flip] = key;
    const Uint32 format = entry.raster->format->format;
    // Stretched straight into the texture's own pixels, without a surface in between.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(&texture, &area, &pixels, &pitch) != 0) return false;
    SdlSurface target(SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, format));
    const SDL_Rect part{x, y, partWidth, partHeight};
    // The part is wholly inside the raster (texture coordinates from 0 to 1), as SDL's own stretch wants it.
    auto stretch = mode == SDL_ScaleModeNearest ? SDL_SoftStretch : SDL_SoftStretchLinear;
    const bool stretched = target && stretch(entry.raster.get(), &part, target.get(), nullptr) == 0;
    if (stretched) Mirror(pixels, pitch, width, height, flip);
    // Reached after a failed stretch too, since a locked texture must be unlocked before it can be
    // drawn or locked again.
    SDL_UnlockTexture(&texture);
    return stretched;
}

void ArtCache::StartFrame(long frame) {
    frame_ = frame;
    // Only a resize in the frame numbered just before counts, so a repeated or skipped frame
    // number ends the animation. The initial resizedFrame of -2 keeps a new entry from matching at
    // frame 0.
    for (auto& [name, entry] : entries_) entry.scaling = entry.resizedFrame == frame - 1;
}

// Must follow the frame's drawings: it clears their marks for the next round and drops the copies
// left unmarked. Keys without a texture are kept by the same rule, which lets Drawn recognise a
// size that has been held.
void ArtCache::EndFrame() {
    for (auto& [name, entry] : entries_) {
        entry.drawnLastTime = false;
        for (auto copy = entry.copies.begin(); copy != entry.copies.end();) {
            if (!copy->second.drawn) {
                copy = entry.copies.erase(copy);
            } else {
                copy->second.drawn = false;
                entry.drawnLastTime = true;
                ++copy;
            }
        }
    }
}

bool ArtCache::LoadNaturalSize(const std::string& name, Entry& entry) {
    const auto size = engine::ArtLibrary::NativeSize(name);  // warns once about a file without a size
    // Sizes of zero or less are refused because Needed divides by them.
    if (!size || size->x <= 0 || size->y <= 0) {
        broken_.insert(name);
        return false;
    }
    entry.naturalWidth = size->x;
    entry.naturalHeight = size->y;
    return true;
}

bool ArtCache::Rasterize(const std::string& name, Entry& entry, const PictureWorkers::Picture& picture) {
    PictureWorkers::Made made = workers_.Take(picture);
    if (!made.surface) {
        Complain(name, "cannot be drawn: " + made.error);
        return false;
    }
    entry.raster = std::move(made.surface);
    entry.opaque = made.opaque;
    entry.uniform = made.uniform;
    // The keys hold pixel positions in the old raster, so its copies cannot serve the new one. The
    // scratch texture goes too, as it was sized by the old raster.
    entry.copies.clear();
    entry.scratch.reset();
    return true;
}

void ArtCache::Complain(const std::string& name, const std::string& problem) {
    // Known turns the name away from now on, so the warning is not repeated with every frame.
    broken_.insert(name);
    engine::Log::Warning("Art file " + FileOf(name).string() + " " + problem + ": pictures named '" + name +
                         "' are not drawn");
}
