/*
 * Builds page addresses from text values in a settings file. Every value passes through Setting,
 * which reads and parses the file anew on each call and returns an empty string after logging a
 * failure. The two store pages look up their id first and give up when it is empty; otherwise they
 * join the host, a fixed path and the encoded id.
 */
#include "game/frontend/WebLinks.h"

#include <cctype>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/Engine.h"
#include "engine/base/FileText.h"
#include "engine/base/Log.h"

namespace {
// Query values are percent-encoded, so a name with spaces or '&' stays one value.
std::string QueryValue(const std::string& text) {
    std::ostringstream out;
    // Bytes are taken as unsigned because std::isalnum is undefined for negative values other than
    // EOF. "A&B" becomes "A%26B", and a character of several bytes gets one escape for each byte.
    // The width applies to a single output, so it is set again each time; it keeps a byte such as
    // 9 as "%09".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out << c;
        else
            out << '%' << std::uppercase << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(c);
    }
    return out.str();
}
}  // namespace

std::string WebLinks::Setting(const std::string& key) {
    const auto file = engine::Engine::Current().contentDirectory() / "settings" / "links.json";
    std::string text;
    nlohmann::json settings;
    try {
        // A read error is thrown so that it ends in the same handler as a parse error.
        if (const std::error_code error = engine::FileText::Read(file, text)) throw std::system_error(error);
        settings = nlohmann::json::parse(text);
    } catch (const std::exception& e) {  // unreadable, or not JSON
        engine::Log::Error("Web links: " + file.string() + " cannot be read (" + e.what() + "); the link opens nothing");
        return "";
    }
    const auto found = settings.find(key);
    // find also returns end() when the JSON root is not an object, so such a file is reported like
    // a missing key.
    if (found == settings.end() || !found->is_string()) {
        engine::Log::Error("Web links: " + file.string() + " has no text \"" + key + "\"; the link opens nothing");
        return "";
    }
    return found->get<std::string>();
}

std::string WebLinks::PrivacyPolicy() { return Setting("privacyPolicy"); }

std::string WebLinks::AppPage() {
    const std::string id = Setting("appId");
    // The host is looked up only when there is an id, so a missing id is logged without a second
    // lookup. The path begins with a slash, so the host is written without one at its end.
    return id.empty() ? "" : Setting("storeHost") + "/store/apps/details?id=" + QueryValue(id);
}

std::string WebLinks::DeveloperPage() {
    const std::string id = Setting("developerId");
    return id.empty() ? "" : Setting("storeHost") + "/store/apps/developer?id=" + QueryValue(id);
}
