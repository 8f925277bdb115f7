#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/Vec2.h"

namespace engine {

// The pictures of the content folder, content/art/NAME.svg, known by NAME. Their drawn size is
// in canvas units: a picture at its native size has the size its artist meant.
class ArtLibrary {
public:
    // The width and height the SVG file declares; nothing (and one warning per name) when the
    // file is missing or declares no size.
    static std::optional<Vec2> NativeSize(const std::string& name);
    // Reads the sizes of every picture of the content folder's art on the background worker, so the
    // first frame that shows a picture does not read its file.
    static void ReadAhead(const std::filesystem::path& contentDirectory);
};

}  // namespace engine
