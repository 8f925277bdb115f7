/*
 * Holds a picture's bytes in one of three layouts and tracks what changed since a given version.
 * Per-pixel access goes through ReadColor and WriteColor, which turn a pixel number into the
 * format's byte order. A fill is only remembered; both of them call Materialize first, which
 * writes it out before anything depends on the bytes. The version moves in Apply, UploadRows and
 * CopyGraphicsFrom but not in the pixel setters, so those edits need an Apply after them.
 * ChangedRowsSince then tells a reader whether a band of rows is enough.
 */
#include "engine/assets/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Rounds rather than truncates, so a byte that went through ToFloat comes back as the same byte;
// 2.0 gives 255 and -1.0 gives 0.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lrint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

float ToFloat(uint8_t channel) { return channel / 255.0f; }

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format), mipChain_(mipChain) {
    // The width is widened before the multiplication, so the byte count is not computed in int.
    // Zero bytes read as transparent black in all three formats.
    raw_.assign(static_cast<size_t>(width_) * height_ * BytesPerPixel(), 0);
}

Texture2D::Texture2D(int width, int height, std::span<const uint8_t> rgba)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(TextureFormat::RGBA32), mipChain_(false) {
    const size_t size = static_cast<size_t>(width_) * height_ * 4;
    raw_.reserve(size);
    // Surplus bytes are cut here and a shortfall is padded by the resize below: a 2 by 2 texture
    // needs 16 bytes, so 20 given bytes lose their last 4, and 10 are followed by 6 zeros.
    raw_.assign(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(std::min(rgba.size(), size)));
    raw_.resize(size, 0);
}

size_t Texture2D::BytesPerPixel() const { return format_ == TextureFormat::RGBAFloat ? 16 : 4; }

bool Texture2D::CheckReadable(const char* operation) const {
    if (isReadable) return true;
    Log::Error(std::string("Texture '") + name + "' is not readable: " + operation + " refused");
    return false;
}

bool Texture2D::CheckSize(size_t count, const char* operation) const {
    size_t expected = static_cast<size_t>(width_) * height_;
    if (count == expected) return true;
    Log::Error(std::string("Texture '") + name + "': " + operation + " got " + std::to_string(count) +
               " colours, the texture has " + std::to_string(expected));
    return false;
}

// The index is not checked here: callers must keep it below width * height. Float pixels come back
// as stored, without clamping.
Color Texture2D::ReadColor(size_t index) const {
    Materialize();
    const uint8_t* p = raw_.data() + index * BytesPerPixel();
    switch (format_) {
        case TextureFormat::RGBA32: return {ToFloat(p[0]), ToFloat(p[1]), ToFloat(p[2]), ToFloat(p[3])};
        case TextureFormat::ARGB32: return {ToFloat(p[1]), ToFloat(p[2]), ToFloat(p[3]), ToFloat(p[0])};
        case TextureFormat::RGBAFloat: break;
    }
    Color c;
    std::memcpy(&c, p, sizeof c);
    return c;
}

void Texture2D::WriteColor(size_t index, Color c) {
    // A pending clear has to be written first, or it would later wipe out the pixel stored here.
    Materialize();
    uint8_t* p = raw_.data() + index * BytesPerPixel();
    switch (format_) {
        case TextureFormat::RGBA32:
            p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
            return;
        case TextureFormat::ARGB32:
            p[0] = ToByte(c.a), p[1] = ToByte(c.r), p[2] = ToByte(c.g), p[3] = ToByte(c.b);
            return;
        case TextureFormat::RGBAFloat: break;
    }
    std::memcpy(p, &c, sizeof c);
}

std::vector<Color> Texture2D::GetPixels() const {
    size_t count = static_cast<size_t>(width_) * height_;
    std::vector<Color> colors(count, Color{0, 0, 0, 0});
    if (!CheckReadable("GetPixels")) return colors;
    for (size_t i = 0; i < count; ++i) colors[i] = ReadColor(i);
    return colors;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color> colors = GetPixels();
    std::vector<Color32> bytes(colors.size());
    std::transform(colors.begin(), colors.end(), bytes.begin(), [](Color c) {
        return Color32{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    });
    return bytes;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!CheckReadable("GetPixel")) return {0, 0, 0, 0};
    x = std::clamp(x, 0, std::max(width_ - 1, 0));
    y = std::clamp(y, 0, std::max(height_ - 1, 0));
    // With a zero width or height the clamped position still names no pixel, so it must not reach
    // ReadColor.
    if (raw_.empty()) return {0, 0, 0, 0};
    return ReadColor(static_cast<size_t>(y) * width_ + x);
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    if (!CheckReadable("SetPixels") || !CheckSize(colors.size(), "SetPixels")) return;
    for (size_t i = 0; i < colors.size(); ++i) WriteColor(i, colors[i]);
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
    if (!CheckReadable("SetPixels32") || !CheckSize(colors.size(), "SetPixels32")) return;
    for (size_t i = 0; i < colors.size(); ++i) {
        Color32 c = colors[i];
        WriteColor(i, {ToFloat(c.r), ToFloat(c.g), ToFloat(c.b), ToFloat(c.a)});
    }
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (!CheckReadable("SetPixel")) return;
    // A position outside is dropped silently, while GetPixel clamps it to the edge: at width 4, x
    // = 7 reads column 3 but writes nothing.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    WriteColor(static_cast<size_t>(y) * width_ + x, color);
}

void Texture2D::LoadRawTextureData(std::span<const uint8_t> data) {
    if (!CheckReadable("LoadRawTextureData")) return;
    if (data.size() != raw_.size()) {
        Log::Error("Texture '" + name + "': LoadRawTextureData got " + std::to_string(data.size()) +
                   " bytes, the texture needs " + std::to_string(raw_.size()));
        return;
    }
    // Every byte is about to be replaced, and a clear left pending would overwrite them at the
    // next read. It is dropped only after the length check, so a refused upload keeps it.
    pendingFill_.reset();
    std::copy(data.begin(), data.end(), raw_.begin());  // an empty texture takes an empty upload
}

void Texture2D::Fill(Color32 color) {
    if (!CheckReadable("Fill")) return;
    // Replaces any earlier pending colour and leaves the version alone; the cost does not grow
    // with the texture.
    pendingFill_ = color;
}

void Texture2D::Materialize() const {
    if (!pendingFill_) return;
    Color32 c = *pendingFill_;
    pendingFill_.reset();
    if (format_ == TextureFormat::RGBAFloat) {
        Color color{ToFloat(c.r), ToFloat(c.g), ToFloat(c.b), ToFloat(c.a)};
        for (size_t i = 0; i < raw_.size(); i += sizeof color) std::memcpy(raw_.data() + i, &color, sizeof color);
        return;
    }
    uint8_t pixel[4] = {c.r, c.g, c.b, c.a};
    if (format_ == TextureFormat::ARGB32) pixel[0] = c.a, pixel[1] = c.r, pixel[2] = c.g, pixel[3] = c.b;
    // Four equal bytes allow one memset whatever the channel order, as for opaque white; opaque
    // black (0, 0, 0, 255) takes the loop below.
    if (pixel[0] == pixel[1] && pixel[1] == pixel[2] && pixel[2] == pixel[3]) {
        std::memset(raw_.data(), pixel[0], raw_.size());
        return;
    }
    for (size_t i = 0; i < raw_.size(); i += 4) std::memcpy(raw_.data() + i, pixel, 4);
}

void Texture2D::Apply(bool makeNoLongerReadable) {
    if (makeNoLongerReadable) isReadable = false;
    // Readers older than this version need the whole texture, so the row history before it is of
    // no more use.
    wholeVersion_ = ++version_;
    rowUploads_.clear();
}

void Texture2D::UploadRows(std::span<const uint8_t> picture, int firstRow, int rowCount) {
    if (!CheckReadable("UploadRows")) return;
    if (picture.size() != raw_.size() || pendingFill_ || format_ == TextureFormat::RGBAFloat) {
        LoadRawTextureData(picture);  // the whole picture: a clear still waits, or another layout
        Apply();
        return;
    }
    // Both ends are clamped separately, so a band that starts below the texture loses only its
    // outside part: firstRow -2 with 5 rows becomes rows 0 to 2.
    const int first = std::clamp(firstRow, 0, height_);
    const int last = std::clamp(firstRow + std::max(rowCount, 0), 0, height_);
    if (first >= last) return;
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    std::memcpy(raw_.data() + first * rowBytes, picture.data() + first * rowBytes, (last - first) * rowBytes);
    rowUploads_.push_back({++version_, {first, last - first}});
    if (rowUploads_.size() > kKeptRowUploads) rowUploads_.pop_front();
}

std::optional<Texture2D::Rows> Texture2D::ChangedRowsSince(uint64_t version) const {
    // The history must reach back to the upload right after the reader's version. If the oldest
    // kept upload is 3, a reader at 2 can be served, but one at 1 has missed upload 2 and needs
    // everything.
    if (version < wholeVersion_ || rowUploads_.empty() || rowUploads_.front().version > version + 1) return std::nullopt;
    int first = height_, last = 0;
    for (const RowsUpload& upload : rowUploads_) {
        if (upload.version <= version) continue;
        first = std::min(first, upload.rows.first);
        last = std::max(last, upload.rows.first + upload.rows.count);
    }
    // One band spans all missed uploads, including untouched rows between them: rows 10 to 14 and
    // 20 to 29 give first 10, count 20. A reader that is up to date gets a count of 0.
    return Rows{first, std::max(last - first, 0)};
}

bool Texture2D::CopyGraphicsFrom(const Texture2D& source) {
    if (source.width_ != width_ || source.height_ != height_) {
        Log::Error("Texture '" + name + "': cannot copy '" + source.name + "' of another size");
        return false;
    }
    source.Materialize();
    // This texture's own clear is obsolete once the source's pixels arrive; after the plain byte
    // copy below it would otherwise overwrite them at the next read.
    pendingFill_.reset();
    if (source.format_ == format_) {
        raw_ = source.raw_;
    } else {
        for (size_t i = 0; i < static_cast<size_t>(width_) * height_; ++i) WriteColor(i, source.ReadColor(i));
    }
    wholeVersion_ = ++version_;
    rowUploads_.clear();
    return true;
}

}  // namespace engine
