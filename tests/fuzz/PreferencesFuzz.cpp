// The preferences store on any file: it either sets the file aside untouched (kept byte for byte
// beside it) and starts empty, or loads it; what it loaded, saved and read again is the same, and
// a value set on top of it keeps every other.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/Preferences.h"
#include "tests/fuzz/FuzzDataFolder.h"
#include "tests/fuzz/FuzzRule.h"

namespace {

using engine::Preferences;
using fuzzing::Require;

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    fuzzing::FreshDataFolder("preferences");
    std::ofstream(Preferences::FilePath(), std::ios::binary) << file;

    Preferences::Reload();
    const auto loaded = Preferences::Snapshot();
    const auto aside = Preferences::FilePath().string() + ".broken";
    if (std::filesystem::exists(aside)) {
        Require(Read(aside) == file, "a broken file is kept as it was");
        Require(loaded.empty(), "after a broken file the store starts empty");
        Require(!std::filesystem::exists(Preferences::FilePath()), "a broken file is moved, not copied");
        return 0;
    }
    Require(Preferences::Save(), "a loaded store can be saved");
    Preferences::Reload();
    Require(Preferences::Snapshot() == loaded, "loaded, saved and loaded again, the values stay the same");

    const std::string key = "fuzz.extra";
    Preferences::SetInt(key, static_cast<int>(size));
    Require(Preferences::Save(), "a store with one more value can be saved");
    Preferences::Reload();
    auto expected = loaded;
    expected[key] = {{"int", static_cast<int>(size)}};
    Require(Preferences::Snapshot() == expected, "a value set on top keeps every other");
    return 0;
}
