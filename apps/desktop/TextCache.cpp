/*
 * Turns strings into textures and reuses them from frame to frame. `Get` looks up the text, size
 * and wrap width, and renders on a miss with a font opened once per size. `EndFrame` belongs after
 * a frame's drawing: it drops what was not requested since the previous call.
 */
#include "apps/desktop/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/base/Log.h"

void TextCache::FontCloser::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

TextCache::TextCache(SDL_Renderer& renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {}

TextCache::~TextCache() = default;

TTF_Font* TextCache::FontOfSize(int pixelSize) {
    auto& font = fonts_[pixelSize];
    // One failed open stops attempts for further sizes too, while sizes already open keep working.
    if (!font && !fontBroken_) {
        font.reset(TTF_OpenFont(fontFile_.string().c_str(), pixelSize));
        if (!font) {
            fontBroken_ = true;
            engine::Log::Warning("Font " + fontFile_.string() + " cannot be opened (" + TTF_GetError() +
                                 "): texts are not drawn");
        }
    }
    return font.get();
}

TextCache::Rendered TextCache::Get(const std::string& text, int pixelSize, int wrapWidth) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    if (text.empty()) return {};
    // The key uses the clamped values, so sizes 2 and 4 share an entry, as do all widths of 0 or
    // less.
    Key key{text, pixelSize, std::max(wrapWidth, 0)};
    if (auto found = entries_.find(key); found != entries_.end()) {
        found->second.used = true;
        return {found->second.texture.get(), found->second.width, found->second.height};
    }
    TTF_Font* font = FontOfSize(pixelSize);
    if (!font) return {};
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                                         static_cast<Uint32>(wrapWidth))
                                         : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!surface) return {};
    Entry entry{SdlTexture(SDL_CreateTextureFromSurface(&renderer_, surface)), surface->w, surface->h, true};
    SDL_FreeSurface(surface);
    // Failures are not stored, so the next request tries again.
    if (!entry.texture) return {};
    const Rendered rendered{entry.texture.get(), entry.width, entry.height};
    entries_.emplace(std::move(key), std::move(entry));
    return rendered;
}

void TextCache::EndFrame() {
    // Erasing must come before the marks are cleared; the other way round would empty the cache
    // every frame.
    std::erase_if(entries_, [](const auto& entry) { return !entry.second.used; });
    for (auto& [key, entry] : entries_) entry.used = false;
}
