#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "apps/desktop/SdlTexture.h"

struct SDL_Renderer;

// The SVG pictures of content/art/, rasterized with SDL2_image at the size they are drawn and kept.
// A picture drawn larger later is rasterized again at the new size; drawn smaller, the kept one is
// scaled down, so a pulsing button is not rasterized every frame.
class ArtCache {
public:
    ArtCache(SDL_Renderer& renderer, std::filesystem::path artDirectory);

    // The picture content/art/NAME.svg for a drawing of `width` x `height` pixels; nullptr (and one
    // warning naming the file) when it is missing or unreadable.
    SDL_Texture* Get(const std::string& name, float width, float height);

private:
    struct Entry {
        SdlTexture texture;
        int width = 0, height = 0;                    // rasterized size
        float naturalWidth = 0, naturalHeight = 0;  // the size the SVG declares
    };

    bool LoadNaturalSize(const std::string& name, Entry& entry);
    bool Rasterize(const std::string& name, Entry& entry, float scale);
    std::filesystem::path FileOf(const std::string& name) const;
    void Complain(const std::string& name, const std::string& problem);

    SDL_Renderer& renderer_;
    std::filesystem::path artDirectory_;
    std::map<std::string, Entry> entries_;
    std::set<std::string> broken_;
};
