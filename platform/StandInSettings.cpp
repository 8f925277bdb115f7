#include "platform/StandInSettings.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/Application.h"
#include "engine/base/FileText.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace platform {
namespace {
struct Settings {
    StandInSettings::Consent consent;
    StandInSettings::Firebase firebase;
    StandInSettings::Ads ads;
    // The data folder the settings were read for: another folder (another install) reads its own.
    std::optional<std::filesystem::path> readFor;
};
Settings& State() {
    static Settings settings;
    return settings;
}

// Null for a section left out, which keeps its defaults. contains comes first because a const json
// must not be indexed with a missing key.
const nlohmann::json* Section(const nlohmann::json& file, const char* name) {
    if (!file.contains(name)) return nullptr;
    if (!file[name].is_object()) throw std::invalid_argument(std::string("\"") + name + "\" is not an object");
    return &file[name];
}

bool ReadBool(const nlohmann::json& section, const char* sectionName, const char* key, bool fallback) {
    if (!section.contains(key)) return fallback;
    if (!section[key].is_boolean())
        throw std::invalid_argument(std::string("\"") + sectionName + "." + key + "\" is " + section[key].dump() +
                                    ", not true or false");
    return section[key].get<bool>();
}

// Starts from the defaults and changes only what the file names. A bad value under a known key
// throws, so no half-read record is returned.
Settings ReadFile(const std::filesystem::path& file) {
    Settings read;
    std::string text;
    // A folder in its place is refused below as a broken file; otherwise a file that cannot be read is none.
    if (const std::error_code error = engine::FileText::Read(file, text); error && error != std::errc::is_a_directory)
        return read;
    const nlohmann::json parsed = nlohmann::json::parse(text);
    if (!parsed.is_object()) throw std::invalid_argument("not a JSON object");
    if (const auto* consent = Section(parsed, "consent")) {
        if (consent->contains("region")) {
            const auto& region = (*consent)["region"];
            const auto value = region.is_string() ? StandInSettings::ParseRegion(region.get<std::string>()) : std::nullopt;
            if (!value) throw std::invalid_argument("\"consent.region\" is " + region.dump() + ", not \"eea\" or \"other\"");
            read.consent.region = *value;
        }
        read.consent.fails = ReadBool(*consent, "consent", "fails", read.consent.fails);
    }
    if (const auto* firebase = Section(parsed, "firebase"))
        read.firebase.dependenciesAvailable =
            ReadBool(*firebase, "firebase", "dependenciesAvailable", read.firebase.dependenciesAvailable);
    if (const auto* ads = Section(parsed, "ads")) {
        if (ads->contains("fillRate")) {
            const auto& rate = (*ads)["fillRate"];
            if (!rate.is_number() || rate.get<double>() < 0 || rate.get<double>() > 1)
                throw std::invalid_argument("\"ads.fillRate\" is " + rate.dump() + ", not a number from 0 to 1");
            read.ads.fillRate = rate.get<double>();
        }
        read.ads.fails = ReadBool(*ads, "ads", "fails", read.ads.fails);
    }
    return read;
}
}  // namespace

std::filesystem::path StandInSettings::FilePath() { return engine::Application::persistentDataPath() / "standins.json"; }

std::optional<StandInSettings::Region> StandInSettings::ParseRegion(const std::string& text) {
    if (text == "eea") return Region::Eea;
    if (text == "other") return Region::Other;
    return std::nullopt;
}

std::optional<double> StandInSettings::ParseFillRate(const std::string& text) {
    // strtod rather than from_chars, which the browser build's library lacks for floats; the game
    // keeps the "C" locale, so the decimal point is a point.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    // The whole text must be used up: "0.25x" stops after four of five characters and is refused.
    char* stop = nullptr;
    // strtod leaves errno alone on success, so an old ERANGE would refuse a good number.
    errno = 0;
    const double rate = std::strtod(text.c_str(), &stop);
    // NaN passes no comparison, so it is refused with everything outside 0 to 1.
    if (errno == ERANGE || stop != text.c_str() + text.size() || !(rate >= 0 && rate <= 1)) return std::nullopt;
    return rate;
}

void StandInSettings::Load() { Load(Overrides{}); }

void StandInSettings::Load(const Overrides& overrides) {
    const std::filesystem::path file = FilePath();
    Settings read;
    try {
        // Assigned only when the whole file is good: with a fillRate of 0.8 and a "fails" that is
        // no boolean, the rate stays 1.0.
        read = ReadFile(file);
    } catch (const std::exception& e) {
        engine::Log::Warning("Stand-in settings " + file.string() + ": " + e.what() +
                             "; the file is left as it is and the default stand-ins are used");
    }
    if (overrides.region) read.consent.region = *overrides.region;
    // The two failure flags can only switch failing on; left false, they keep the file's choice.
    if (overrides.consentFails) read.consent.fails = true;
    if (overrides.adFillRate) read.ads.fillRate = *overrides.adFillRate;
    if (overrides.adFails) read.ads.fails = true;
    // Recorded even after a broken file, so the getters do not read it and warn again on each
    // call.
    read.readFor = engine::Application::persistentDataPath();
    State() = read;
}

namespace {
const Settings& Current() {
    // readFor is empty until the first load, so the first question loads too. This reload applies
    // no overrides.
    if (State().readFor != engine::Application::persistentDataPath()) StandInSettings::Load();
    return State();
}
}  // namespace

// The reference points into the shared record, so a later Load changes what it shows.
const StandInSettings::Consent& StandInSettings::consent() { return Current().consent; }

const StandInSettings::Firebase& StandInSettings::firebase() { return Current().firebase; }

const StandInSettings::Ads& StandInSettings::ads() { return Current().ads; }

bool StandInSettings::AdLoadFills() {
    const Ads& settings = ads();
    if (settings.fails) return false;
    // A full rate draws no random number. At 0.8 a draw of 0.79 fills and one of 0.8 does not.
    return settings.fillRate >= 1.0 || engine::Random::Value() < settings.fillRate;
}

}  // namespace platform
