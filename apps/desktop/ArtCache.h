#pragma once
#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "apps/desktop/PictureWorkers.h"
#include "apps/desktop/SdlSurface.h"
#include "apps/desktop/SdlTexture.h"

struct SDL_Renderer;
struct SDL_Surface;

// The SVG pictures of content/art/, rasterized with SDL2_image at the size they are drawn and kept.
// A picture drawn larger later is rasterized again at the new size; drawn smaller, the kept one is
// scaled down, so a pulsing button is not rasterized every frame.
//
// What is drawn is a copy of the part shown, stretched once to the exact pixels it covers and kept
// while frames draw it at that size: SDL's software renderer would otherwise stretch (and, for a
// turned quad, copy) every picture anew in every frame. The copy is the stretch SDL makes itself,
// so the frame looks the same.
//
// A picture that changes size in frame after frame (a panel growing in, a pulsing button, a
// particle shrinking) is in a scale animation: a new texture for every size it passes through
// would be made, smoothly stretched and freed in every frame. From its second frame of change on
// it is stretched to the nearest pixels, a fraction of the cost, into one texture of its own that
// every frame reuses, until it holds its size for a frame; then the smooth copy at that size is
// made and kept, so a picture at rest looks as it always did.
//
// Rasters and copies are in the 32-bit format whose colours lie as in the renderer's output, so that
// SDL blends them (and copies the opaque ones) by its fast paths, without reordering bytes. A copy
// can carry the picture mirrored (a picture turned half round is one mirrored both ways), so that
// it is drawn by the plain copy too.
//
// Pictures can be asked for ahead (`PrepareAhead`): they are then rasterized on worker threads and
// taken from there when a drawing needs them at that size, the same pixels as if made then.
class ArtCache {
public:
    // A part of a picture in texture coordinates, top-left origin.
    struct Part {
        float left = 0, top = 0, right = 1, bottom = 1;
        // In the pixels of a picture of `width` x `height`: at least one pixel each way.
        SDL_Rect In(int width, int height) const;
    };

    ArtCache(SDL_Renderer& renderer, std::filesystem::path artDirectory);
    ~ArtCache();

    // Starts the drawings of engine frame `frame`: a picture that changed size in the frame before
    // it and changes again is in a scale animation (frames drawn again without a step between them,
    // or far apart, are not).
    void StartFrame(long frame);
    // Rasterizes content/art/NAME.svg for a drawing of `width` x `height` pixels unless it is
    // already at least that large; false (and one warning naming the file) when it is missing or
    // unreadable.
    bool Prepare(const std::string& name, float width, float height);
    // Has the picture Prepare would make for that drawing rasterized on a worker, unless it is
    // already made at least that large.
    void PrepareAhead(const std::string& name, float width, float height);
    // A stretched copy, whether every pixel of it is opaque (so the picture it is taken from), and
    // the mirroring (SDL_RendererFlip) it carries. In a scale animation the copy is `source` of the
    // texture, and lasts until the next drawing of the picture.
    struct Drawing {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        std::optional<SDL_Rect> source;
        int flip = 0;
    };
    // `part` of the picture prepared for a drawing of `width` x `height` pixels, stretched to
    // `pixelsWide` x `pixelsHigh` and mirrored by `flip`; no texture when the picture cannot be drawn.
    Drawing Drawn(const std::string& name, float width, float height, Part part, int pixelsWide, int pixelsHigh, int flip);
    // The one colour of a picture that has no other (prepared for a drawing of `width` x `height`
    // pixels); nothing for any other picture, or one that cannot be drawn.
    std::optional<SDL_Color> PlainColour(const std::string& name, float width, float height);
    // Lets go of the copies that no frame drew since the previous call.
    void EndFrame();

private:
    // The part in the raster's pixels (x, y, width, height), the size it is stretched to and its mirroring.
    using CopyKey = std::array<int, 7>;
    // A size drawn at, with its stretched copy once it is kept (none while the size animates).
    struct Copy {
        SdlTexture texture;
        bool opaque = false;
        bool drawn = true;
        long firstFrame = 0;  // the engine frame the size was first drawn in
    };
    struct Entry {
        SdlSurface raster;
        bool opaque = false;  // every pixel of the raster
        bool uniform = false;  // every pixel of the raster the same colour
        float naturalWidth = 0, naturalHeight = 0;  // the size the SVG declares
        std::map<CopyKey, Copy> copies;
        SdlTexture scratch;  // reused by the copies of a scale animation, made at the first
        bool drawnLastTime = false;  // in the drawing before this one
        long resizedFrame = -2;  // the last engine frame it was drawn at a new size while drawn already
        bool scaling = false;  // resized in the engine frame before this one: in a scale animation when resized again
    };

    Entry* Prepared(const std::string& name, float width, float height);
    // The entry of a picture whose size is known; nullptr when it is not.
    Entry* Known(const std::string& name);
    // The raster a drawing of `width` x `height` pixels needs; nothing when the entry's is large enough.
    std::optional<PictureWorkers::Picture> Needed(const std::string& name, const Entry& entry, float width,
                                                  float height) const;
    bool LoadNaturalSize(const std::string& name, Entry& entry);
    bool Rasterize(const std::string& name, Entry& entry, const PictureWorkers::Picture& picture);
    Copy Stretch(const Entry& entry, const CopyKey& key);
    // The copy stretched into the picture's scratch texture.
    Drawing Restretched(Entry& entry, const CopyKey& key);
    // Stretches the key's part of the raster into `area` of a streaming texture, mirrored as the key says.
    bool StretchInto(const Entry& entry, const CopyKey& key, SDL_Texture& texture, const SDL_Rect& area, SDL_ScaleMode mode);
    std::filesystem::path FileOf(const std::string& name) const;
    void Complain(const std::string& name, const std::string& problem);

    SDL_Renderer& renderer_;
    std::filesystem::path artDirectory_;
    std::map<std::string, Entry> entries_;
    std::set<std::string> broken_;
    PictureWorkers workers_;
    long frame_ = 0;
};
