#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "apps/DrawList.h"

namespace engine {
class Texture2D;
}

// Draws the frame's draw list to the page's canvas through the page's drawing code (web/game.js):
// pictures are the art's SVG files drawn by the browser at any size, engine textures (the paint
// canvas) go up as pixels when they changed, texts are the browser's own.
class WebCanvas {
public:
    void Draw();
    // Sets the engine's screen to the canvas's size in drawable pixels.
    static void Resize();
    static void ReportFrameMilliseconds(double milliseconds);

private:
    struct Upload {
        std::weak_ptr<engine::Texture2D> source;
        int id = 0;
        bool sent = false;
        uint64_t version = 0;
    };
    // The page's id of the texture, its pixels sent again when they changed.
    int TextureId(const std::shared_ptr<engine::Texture2D>& texture);

    DrawList list_;
    std::map<const engine::Texture2D*, Upload> uploads_;
    int nextId_ = 1;
};
