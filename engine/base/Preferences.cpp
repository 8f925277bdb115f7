#include "engine/base/Preferences.h"

#include <cmath>
#include <system_error>
#include <utility>

#include "engine/base/Application.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/FileText.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"

namespace engine {
namespace {
bool loaded = false;
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

bool FitsInt(const nlohmann::json& number) {
    return number.is_number_unsigned() ? std::in_range<int>(number.get<unsigned long long>())
                                       : number.is_number_integer() && std::in_range<int>(number.get<long long>());
}

// Each stored value is {"int": 3}, {"float": 0.5} or {"string": "x"}: the kind survives the file,
// and so does the range, so that reading a value never gives another number than the file holds.
bool IsValidEntry(const nlohmann::json& entry) {
    if (!entry.is_object() || entry.size() != 1) return false;
    if (entry.contains(kInt)) return FitsInt(entry[kInt]);
    if (entry.contains(kFloat)) return entry[kFloat].is_number() && std::isfinite(entry[kFloat].get<float>());
    if (entry.contains(kString)) return entry[kString].is_string();
    return false;
}

// The first free name of "preferences.json.broken", ".broken.2", ...: an earlier broken file stays too.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".broken";
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = file;
        aside += ".broken." + std::to_string(n);
    }
    return aside;
}

void SetAside(const std::filesystem::path& file, const std::string& problem) {
    const std::filesystem::path aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    Log::Warning("Preferences file " + file.string() + " is broken (" + problem + "); " +
                 (ec ? "it could not be moved aside" : "moved to " + aside.string()) +
                 "; starting with empty preferences");
}
}  // namespace

nlohmann::json& Preferences::Values() {
    static nlohmann::json values = nlohmann::json::object();
    return values;
}

std::filesystem::path Preferences::FilePath() { return Application::persistentDataPath() / "preferences.json"; }

void Preferences::Reload() {
    loaded = false;
    EnsureLoaded();
}

void Preferences::EnsureLoaded() {
    if (loaded) return;
    loaded = true;
    Values() = nlohmann::json::object();
    const auto file = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    // Kept aside rather than replaced by the next save: a folder in its place, or a file we may not read.
    std::string text;
    if (FileText::Read(file, text)) return SetAside(file, "it cannot be read as a file");
    nlohmann::json document;
    try {
        document = JsonReader::Parse(text);
    } catch (const JsonReader::Error& e) {
        SetAside(file, e.what());
        return;
    }
    if (!document.is_object()) return SetAside(file, "not a JSON object");
    for (const auto& [key, entry] : document.items())
        if (!IsValidEntry(entry)) return SetAside(file, "bad value for key '" + key + "'");
    Values() = std::move(document);
}

void Preferences::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    Values()[key] = {{kInt, value}};
}
void Preferences::SetFloat(const std::string& key, float value) {
    EnsureLoaded();
    // JSON has no NaN or infinity: written, it would break the whole file at the next start.
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: float for key '" + key + "' is not a finite number; not stored");
        return;
    }
    Values()[key] = {{kFloat, value}};
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    EnsureLoaded();
    Values()[key] = {{kString, value}};
}

// A key stored with another kind reads as the fallback, as it would in the engine the game knows.
int Preferences::GetInt(const std::string& key, int fallback) {
    EnsureLoaded();
    auto it = Values().find(key);
    return it != Values().end() && it->contains(kInt) ? (*it)[kInt].get<int>() : fallback;
}
float Preferences::GetFloat(const std::string& key, float fallback) {
    EnsureLoaded();
    auto it = Values().find(key);
    return it != Values().end() && it->contains(kFloat) ? (*it)[kFloat].get<float>() : fallback;
}
std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    EnsureLoaded();
    auto it = Values().find(key);
    return it != Values().end() && it->contains(kString) ? (*it)[kString].get<std::string>() : fallback;
}

bool Preferences::HasKey(const std::string& key) {
    EnsureLoaded();
    return Values().contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    EnsureLoaded();
    Values().erase(key);
}

void Preferences::DeleteAll() {
    EnsureLoaded();
    Values() = nlohmann::json::object();
}

nlohmann::json Preferences::Snapshot() {
    EnsureLoaded();
    return Values();
}

bool Preferences::Save() {
    EnsureLoaded();
    const auto file = FilePath();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Bytes that are not UTF-8 in a string are written as U+FFFD instead of failing the save.
    const std::string text = Values().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (const std::error_code error = AtomicFile::Replace(file, text)) {
        Log::Error("Preferences could not be written to " + file.string() + ": " + error.message());
        return false;
    }
    return true;
}

namespace {
// The values are read again from the data folder when next asked for: whoever creates the engine
// may still choose the folder.
const ProcessReset reset([] { loaded = false; });
}  // namespace

}  // namespace engine
