#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "apps/desktop/SdlTexture.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

// Texts drawn with SDL2_ttf in one font, rendered white (the drawing tints them) and kept while
// they are drawn each frame; a text not drawn in a frame is dropped at the next `EndFrame`.
class TextCache {
public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    TextCache(SDL_Renderer& renderer, std::filesystem::path fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: no wrapping). Empty when the text is
    // empty or the font cannot be opened (one warning).
    Rendered Get(const std::string& text, int pixelSize, int wrapWidth);
    void EndFrame();

private:
    using Key = std::tuple<std::string, int, int>;
    struct Entry {
        SdlTexture texture;
        int width = 0, height = 0;
        bool used = true;
    };
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };

    TTF_Font* FontOfSize(int pixelSize);

    SDL_Renderer& renderer_;
    std::filesystem::path fontFile_;
    bool fontBroken_ = false;
    std::map<int, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
    std::map<Key, Entry> entries_;
};
