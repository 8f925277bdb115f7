/*
 * Answers the game's calls to the phone's Java side with files in the data folder, engine log
 * lines and a toast on screen. Static calls are matched by class, method and argument count, and a
 * mismatch ends in a warning. The plugin log and the id file are used under one mutex, taken
 * inside AppendToPluginLog and AdvertisingId, so a caller must not hold it already.
 */
#include "platform/DesktopAndroidBridge.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "engine/base/Application.h"
#include "engine/base/FileText.h"
#include "engine/base/Log.h"
#include "platform/ToastOverlay.h"

namespace platform {
namespace {
// Unsigned overflow wraps, which this hash relies on. Passing in an earlier result continues from
// it.
std::uint64_t Fnv1a(const std::string& text, std::uint64_t hash) {
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// An id in the advertising id's shape (a version-4 UUID), made from the install's data folder so
// that it needs no random draw and every run of one install answers the same.
std::string MakeAdvertisingId(const std::string& install) {
    const std::uint64_t high = Fnv1a(install, 14695981039346656037ull);
    // Starts from the first hash and adds "#", so the two halves of the id differ while both
    // depend only on the path.
    const std::uint64_t low = Fnv1a(install + "#", high);
    // Holds 32 hex digits, 4 hyphens and the terminator. The third group starts with a fixed 4,
    // and 0x8000 with 14 bits of the hash makes the fourth start with 8, 9, a or b: top bits
    // 0xffff become 0xbfff.
    char id[37];
    std::snprintf(id, sizeof id, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xfff),
                  static_cast<unsigned>(0x8000 | ((low >> 48) & 0x3fff)),
                  static_cast<unsigned long long>(low & 0xffffffffffffull));
    return id;
}

// Null means that the method is no log method, which CallStatic turns into its warning.
const char* LogMethodLevel(const std::string& method) {
    if (method == "logMessage") return "I";
    if (method == "logWarning") return "W";
    if (method == "logError") return "E";
    return nullptr;
}
}  // namespace

std::filesystem::path DesktopAndroidBridge::PluginLogFile() {
    return engine::Application::persistentDataPath() / "android" / "BWMonetization.log";
}

std::filesystem::path DesktopAndroidBridge::AdvertisingIdFile() {
    return engine::Application::persistentDataPath() / "android" / "advertising-id";
}

void DesktopAndroidBridge::CallStatic(const std::string& javaClass, const std::string& method,
                                      const std::vector<std::string>& arguments) {
    const char* level = javaClass == kMonetizationClass ? LogMethodLevel(method) : nullptr;
    if (!level || arguments.size() != 1) {
        engine::Log::Warning("Android bridge: no static method " + javaClass + "." + method + " taking " +
                             std::to_string(arguments.size()) + " string(s)");
        return;
    }
    // A call of logWarning with "low memory" adds the line "W low memory".
    AppendToPluginLog(std::string(level) + " " + arguments.front());
}

std::optional<std::string> DesktopAndroidBridge::CallStaticString(const std::string& javaClass,
                                                                  const std::string& method,
                                                                  const std::vector<std::string>& arguments) {
    // The argument must be there but is not read: the id depends on the data folder alone.
    if (javaClass == kMonetizationClass && method == "getAdvertisingId" && arguments.size() == 1) return AdvertisingId();
    engine::Log::Warning("Android bridge: no static method " + javaClass + "." + method + " returning a string");
    return std::nullopt;
}

void DesktopAndroidBridge::OpenUrl(const std::string& url) { engine::Log::Info("Open URL: " + url); }

void DesktopAndroidBridge::OpenWifiPicker() { engine::Log::Info("Wi-Fi picker: android.net.wifi.PICK_WIFI_NETWORK"); }

void DesktopAndroidBridge::ShowToast(const std::string& message, bool isLong) {
    engine::Log::Info("Toast: " + message);
    AppendToPluginLog("T " + message);
    ToastOverlay::Show(message, isLong ? ToastOverlay::kLongSeconds : ToastOverlay::kShortSeconds);
}

void DesktopAndroidBridge::AppendToPluginLog(const std::string& line) {
    std::lock_guard lock(mutex_);
    const std::filesystem::path file = PluginLogFile();
    std::error_code error;
    // The error code keeps this from throwing into the caller; a folder that could not be made
    // shows up as a failed append below.
    std::filesystem::create_directories(file.parent_path(), error);
    if (engine::FileText::Append(file, line + '\n'))
        engine::Log::Warning("Android bridge: cannot write " + file.string() + ", message dropped: " + line);
}

std::string DesktopAndroidBridge::AdvertisingId() {
    std::lock_guard lock(mutex_);
    const std::filesystem::path file = AdvertisingIdFile();
    std::string id;
    // Read gives a false value on success, so the stored id is used only then.
    if (!engine::FileText::Read(file, id)) {
        // Keeps the first line: "abc\n" is cut to 3 characters, and without a newline the min
        // leaves the text whole. An empty first line leads to a new id.
        id.resize(std::min(id.find('\n'), id.size()));
        if (!id.empty()) return id;
    }
    id = MakeAdvertisingId(engine::Application::persistentDataPath().string());
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // A failed write does not fail the call. The id is returned all the same, and the next run
    // makes the same one from the same path.
    if (engine::FileText::Write(file, id + '\n'))
        engine::Log::Warning("Android bridge: cannot keep the advertising id in " + file.string());
    return id;
}

}  // namespace platform
