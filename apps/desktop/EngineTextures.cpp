#include "apps/desktop/EngineTextures.h"

#include <SDL.h>

#include <optional>

#include "engine/assets/Texture2D.h"

SDL_Texture* EngineTextures::Get(const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    Upload& upload = uploads_[texture.get()];
    if (upload.source.lock() != texture) upload = Upload{texture, nullptr, 0};
    if ((!upload.texture || upload.version != texture->version()) && !Refresh(*texture, upload)) return nullptr;
    return upload.texture.get();
}

bool EngineTextures::Refresh(engine::Texture2D& source, Upload& upload) {
    const bool fresh = !upload.texture;
    if (fresh) {
        upload.texture.reset(SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                               source.width(), source.height()));
        if (!upload.texture) return false;
        SDL_SetTextureBlendMode(upload.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(upload.texture.get(),
                                source.filterMode == engine::FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    // The graphics side holds R, G, B, A bytes per pixel: RGBA32 textures (the paint canvas) go up
    // as they are, even when the CPU side may no longer read them; other formats are converted.
    const int pitch = source.width() * 4;
    if (source.format() == engine::TextureFormat::RGBA32) {
        const uint8_t* bytes = source.GetRawTextureData().data();
        // A brush stroke changed a band of rows: only those go up.
        if (auto rows = fresh ? std::nullopt : source.ChangedRowsSince(upload.version)) {
            const SDL_Rect band{0, rows->first, source.width(), rows->count};
            if (rows->count > 0) SDL_UpdateTexture(upload.texture.get(), &band, bytes + rows->first * pitch, pitch);
        } else {
            SDL_UpdateTexture(upload.texture.get(), nullptr, bytes, pitch);
        }
    } else {
        const auto pixels = source.GetPixels32();
        SDL_UpdateTexture(upload.texture.get(), nullptr, pixels.data(), pitch);
    }
    upload.version = source.version();
    return true;
}

void EngineTextures::Prune() { std::erase_if(uploads_, [](const auto& entry) { return entry.second.source.expired(); }); }
