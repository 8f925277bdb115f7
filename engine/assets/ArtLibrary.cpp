#include "engine/assets/ArtLibrary.h"

#include <fstream>
#include <map>
// g++ 12 with the address sanitizer takes a std::function inside <regex> for maybe used
// uninitialized, a false warning about the library's own code: silenced for that header only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#else
#include <regex>
#endif
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/World.h"

namespace engine {
namespace {

std::optional<float> Attribute(const std::string& tag, const std::string& name) {
    const std::regex pattern("\\s" + name + "\\s*=\\s*\"\\s*([0-9.]+)");
    std::smatch match;
    if (!std::regex_search(tag, match, pattern)) return std::nullopt;
    return std::stof(match[1].str());
}

// The size on the root <svg> element: width and height, else the viewBox's.
std::optional<Vec2> ReadSize(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    const size_t start = content.find("<svg");
    const size_t end = content.find('>', start);
    if (start == std::string::npos || end == std::string::npos) return std::nullopt;
    const std::string tag = content.substr(start, end - start);
    auto width = Attribute(tag, "width"), height = Attribute(tag, "height");
    if (width && height) return Vec2(*width, *height);
    std::smatch box;
    if (std::regex_search(tag, box, std::regex("viewBox\\s*=\\s*\"\\s*[-0-9.]+[\\s,]+[-0-9.]+[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)")))
        return Vec2(std::stof(box[1].str()), std::stof(box[2].str()));
    return std::nullopt;
}

// Sizes read so far, by file. A new game reads them again, and warns again about the ones it lacks.
std::map<std::filesystem::path, std::optional<Vec2>>& KnownSizes() {
    static std::map<std::filesystem::path, std::optional<Vec2>> known;
    return known;
}
const ProcessReset reset([] { KnownSizes().clear(); });

}  // namespace

std::optional<Vec2> ArtLibrary::NativeSize(const std::string& name) {
    auto& known = KnownSizes();
    const auto file = World::Current().contentDirectory() / "art" / (name + ".svg");
    auto it = known.find(file);
    if (it != known.end()) return it->second;
    auto size = ReadSize(file);
    if (!size) Log::Warning("Picture '" + name + "' has no size: " + file.string() + " is missing or declares none");
    known[file] = size;
    return size;
}

}  // namespace engine
