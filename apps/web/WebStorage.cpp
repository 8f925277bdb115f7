/*
 * Carries the preferences text between a file in the page's memory file system and the page's
 * Dentist object: in once at start, out from the frame loop.
 */
#include "apps/web/WebStorage.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/base/FileText.h"
#include "engine/base/Preferences.h"

namespace {

constexpr int kFramesBetweenChecks = 60;

// clang-format off
EM_JS(char*, js_stored_preferences, (), {
    const value = Dentist.loadPreferences();
    if (value === null) return 0;
    const bytes = lengthBytesUTF8(value) + 1;
    const text = _malloc(bytes);
    stringToUTF8(value, text, bytes);
    return text;
});
EM_JS(void, js_store_preferences, (const char* text), { Dentist.storePreferences(UTF8ToString(text)); });
// clang-format on

std::string ReadWhole(const std::filesystem::path& path) {
    std::string text;
    (void)engine::FileText::Read(path, text);  // none when it cannot be read
    return text;
}

}  // namespace

void WebStorage::Restore() {
    char* stored = js_stored_preferences();
    if (!stored) return;
    const std::filesystem::path file = engine::Preferences::FilePath();
    std::filesystem::create_directories(file.parent_path());
    (void)engine::FileText::Write(file, stored);
    // The script allocated this text with _malloc, so it is released here, after the file is
    // written.
    std::free(stored);
}

void WebStorage::Keep() {
    // The counter starts at 0, so the first call checks at once; then 59 calls return here and the
    // 60th checks.
    if (--framesToCheck_ > 0) return;
    framesToCheck_ = kFramesBetweenChecks;
    std::error_code missing;
    if (!std::filesystem::exists(engine::Preferences::FilePath(), missing)) return;
    std::string now = ReadWhole(engine::Preferences::FilePath());
    // Restore leaves stored_ empty, so the first check sends even a file just restored.
    if (now == stored_) return;
    js_store_preferences(now.c_str());
    stored_ = std::move(now);
}
