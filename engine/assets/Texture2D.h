#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Color32.h"
#include "engine/base/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };
// RGBA32 and ARGB32 keep one byte per channel (raw data in that channel order); RGBAFloat keeps
// a float per channel (raw data: four floats R, G, B, A per pixel).
enum class TextureFormat { RGBA32, ARGB32, RGBAFloat };

// A picture on the CPU side with its upload state. Pixels are stored row by row from the bottom
// row up, left to right in a row: pixel (x, y) is colour number y * width + x. `Apply` stands for
// the upload to the graphics side: it bumps `version`, which the renderer watches.
class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
    // An RGBA32 texture holding these bytes (zeros where they are too few); not yet uploaded.
    Texture2D(int width, int height, std::span<const uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    uint64_t version() const { return version_; }

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    // A texture that lives only on the graphics side: reading it from the CPU side logs an error
    // and gives transparent black, writing it logs an error and changes nothing.
    bool isReadable = true;

    // Colours of the whole texture, colour number y * width + x.
    std::vector<Color> GetPixels() const;
    std::vector<Color32> GetPixels32() const;
    Color GetPixel(int x, int y) const;
    // Byte formats store each channel clamped to 0..1 and rounded to the nearest byte.
    void SetPixels(std::span<const Color> colors);
    void SetPixels32(std::span<const Color32> colors);
    void SetPixel(int x, int y, Color color);

    // The raw bytes in the format's own layout. A block of the wrong length is refused with an
    // error naming the texture and both lengths.
    std::span<const uint8_t> GetRawTextureData() const {
        Materialize();
        return raw_;
    }
    void LoadRawTextureData(std::span<const uint8_t> data);
    // Every pixel one colour: a clear on the graphics side. The CPU-side bytes follow when something
    // reads or writes them.
    void Fill(Color32 color);
    // Uploads the CPU-side pixels.
    void Apply(bool makeNoLongerReadable = false);
    // Takes `rowCount` rows from `firstRow` up out of a whole picture's raw bytes and uploads only
    // those: what a brush stroke changed. Rows outside the texture are left out.
    void UploadRows(std::span<const uint8_t> picture, int firstRow, int rowCount);

    // The rows a reader that last saw `version` needs again, first row and count; nothing when it
    // needs the whole texture.
    struct Rows {
        int first = 0;
        int count = 0;
    };
    std::optional<Rows> ChangedRowsSince(uint64_t version) const;

    // Copies another texture of the same size on the graphics side, converting the format; works
    // on unreadable textures.
    bool CopyGraphicsFrom(const Texture2D& source);

private:
    size_t BytesPerPixel() const;
    bool CheckReadable(const char* operation) const;
    bool CheckSize(size_t count, const char* operation) const;
    Color ReadColor(size_t index) const;
    void WriteColor(size_t index, Color color);

    int width_;
    int height_;
    TextureFormat format_;
    bool mipChain_;
    uint64_t version_ = 0;
    // Writes a pending clear into the raw bytes.
    void Materialize() const;

    mutable std::vector<uint8_t> raw_;
    mutable std::optional<Color32> pendingFill_;
    // The last row uploads since the last whole upload (at `wholeVersion_`), oldest first.
    struct RowsUpload {
        uint64_t version;
        Rows rows;
    };
    static constexpr size_t kKeptRowUploads = 16;
    std::deque<RowsUpload> rowUploads_;
    uint64_t wholeVersion_ = 0;
};

}  // namespace engine
