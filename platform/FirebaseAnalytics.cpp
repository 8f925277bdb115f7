/*
 * Writes the collection switch, consent and events as JSON objects through AnalyticsFile, in the
 * order of the calls, under the service name that ReportFile also uses. The dependency check
 * writes nothing: it answers through a continuation on a thread shared by the whole process.
 */
#include "platform/FirebaseAnalytics.h"

#include <array>
#include <nlohmann/json.hpp>

#include "platform/AnalyticsFile.h"
#include "platform/ServiceThread.h"
#include "platform/StandInSettings.h"

namespace platform {
namespace {
constexpr const char* kService = "Firebase";

ServiceThread& Thread() {
    static ServiceThread thread("Firebase");
    return thread;
}

// The names follow the order of ConsentType, whose value is the index; a type added to the enum
// needs its name at the same place.
const char* ConsentTypeName(FirebaseAnalytics::ConsentType type) {
    static constexpr std::array names{"AdStorage", "AnalyticsStorage", "AdUserData", "AdPersonalization"};
    return names[static_cast<size_t>(type)];
}
}  // namespace

void FirebaseAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    // Read at the call, so a change of the settings while the answer is pending has no effect.
    const DependencyStatus status = StandInSettings::firebase().dependenciesAvailable
                                        ? DependencyStatus::Available
                                        : DependencyStatus::UnavailableMissing;
    Thread().Post(kDependencyCheckFrames, [continuation = std::move(continuation), status] { continuation(status); });
}

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    AnalyticsFile::Append(kService, {{"report", "analyticsCollectionEnabled"}, {"value", enabled}});
}

void FirebaseAnalytics::SetConsent(const std::map<ConsentType, ConsentStatus>& consent) {
    // Starts as an object so that an empty map is written as {} and not null. Types absent from
    // the map are left out, not written as "Denied".
    nlohmann::json settings = nlohmann::json::object();
    for (const auto& [type, status] : consent)
        settings[ConsentTypeName(type)] = status == ConsentStatus::Granted ? "Granted" : "Denied";
    AnalyticsFile::Append(kService, {{"report", "consent"}, {"consent", settings}});
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    // An array keeps the parameters in order and keeps repeated names, which an object would
    // merge. Visiting the variant preserves the type: the integer 3 stays 3, the double 3 becomes
    // 3.0 and the string stays quoted.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : parameters)
        std::visit([&](const auto& value) { list.push_back({{"name", p.name}, {"value", value}}); }, p.value);
    AnalyticsFile::Append(kService, {{"report", "event"}, {"name", name}, {"parameters", list}});
}

std::filesystem::path FirebaseAnalytics::ReportFile() { return AnalyticsFile::WrittenFileOf(kService); }

}  // namespace platform
