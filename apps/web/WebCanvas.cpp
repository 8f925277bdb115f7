/*
 * Sends each frame to the page's `Dentist` object: frame start, one call per draw item, frame end.
 * Items are packed into a flat array of floats, and textures are uploaded before the item that
 * uses them and then referred to by number. Upload records whose texture is gone are removed after
 * the frame.
 */
#include "apps/web/WebCanvas.h"

#include <emscripten.h>

#include <array>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/ui/Screen.h"

// clang-format off
EM_JS(void, js_begin_frame, (int width, int height, float x, float y, float w, float h),
      { Dentist.beginFrame(width, height, x, y, w, h); });
// item: 8 corner coordinates, 8 texture coordinates, r, g, b, a, font pixels.
EM_JS(void, js_draw, (int kind, const float* item, const char* name, int texture),
      { Dentist.draw(kind, HEAPF32.subarray(item >> 2, (item >> 2) + 21), kind == 1 || kind == 3 ? UTF8ToString(name) : "", texture); });
EM_JS(void, js_upload, (int id, int width, int height, const unsigned char* pixels),
      { Dentist.upload(id, width, height, HEAPU8.subarray(pixels, pixels + width * height * 4)); });
EM_JS(void, js_end_frame, (), { Dentist.endFrame(); });
EM_JS(void, js_forget, (int id), { Dentist.forget(id); });
EM_JS(int, js_canvas_width, (), { return Dentist.canvasWidth(); });
EM_JS(int, js_canvas_height, (), { return Dentist.canvasHeight(); });
EM_JS(void, js_frame_time, (double milliseconds), { Dentist.frameTime(milliseconds); });
// clang-format on

void WebCanvas::Resize() { engine::Screen::SetSize(js_canvas_width(), js_canvas_height()); }

void WebCanvas::ReportFrameMilliseconds(double milliseconds) { js_frame_time(milliseconds); }

void WebCanvas::Draw() {
    // Comes first so that the frame rectangle below is worked out for the canvas's present size.
    Resize();
    const engine::Rect frame = engine::Screen::frameRect();
    js_begin_frame(engine::Screen::width(), engine::Screen::height(), frame.x,
                   static_cast<float>(engine::Screen::height()) - frame.y - frame.height, frame.width, frame.height);
    // Reused for every item, so the page has to read the values during `js_draw`.
    std::array<float, 21> packed{};
    for (const DrawItem& item : list_.Build()) {
        for (size_t i = 0; i < 4; ++i) {
            packed[i * 2] = item.corners[i].x;
            packed[i * 2 + 1] = item.corners[i].y;
            packed[8 + i * 2] = item.uv[i].x;
            packed[8 + i * 2 + 1] = item.uv[i].y;
        }
        packed[16] = item.color.r, packed[17] = item.color.g, packed[18] = item.color.b, packed[19] = item.color.a;
        packed[20] = item.fontPixels;
        const int texture = item.kind == DrawItem::Kind::Texture ? TextureId(item.texture) : 0;
        // Id 0 stands for no usable texture, which is why `nextId_` starts at 1.
        if (item.kind == DrawItem::Kind::Texture && texture == 0) continue;
        js_draw(static_cast<int>(item.kind), packed.data(), item.name.c_str(), texture);
    }
    js_end_frame();
    std::erase_if(uploads_, [](const auto& entry) {
        // The records hold weak pointers, so they do not keep textures alive.
        if (!entry.second.source.expired()) return false;
        js_forget(entry.second.id);
        return true;
    });
}

int WebCanvas::TextureId(const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return 0;
    Upload& upload = uploads_[texture.get()];
    // The map is keyed by address, and a new texture can get the address of a destroyed one.
    // Comparing the owner catches this and gives a fresh id with `sent` false, which forces an
    // upload.
    if (upload.source.lock() != texture) upload = Upload{texture, nextId_++};
    // Unchanged textures cost no upload: after version 5 is sent, pixels go up again only when the
    // version differs from 5.
    if (!upload.sent || upload.version != texture->version()) {
        // The page takes R, G, B, A bytes per pixel, rows as the engine keeps them.
        if (texture->format() == engine::TextureFormat::RGBA32) {
            js_upload(upload.id, texture->width(), texture->height(), texture->GetRawTextureData().data());
        } else {
            const auto pixels = texture->GetPixels32();
            js_upload(upload.id, texture->width(), texture->height(), reinterpret_cast<const unsigned char*>(pixels.data()));
        }
        upload.sent = true;
        upload.version = texture->version();
    }
    return upload.id;
}
