#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// Stand-in for Firebase Analytics: its dependency check (answered on the service's own thread,
// "available" unless the stand-in settings say the dependencies are missing), the collection switch,
// the consent settings and logged events, each one JSON line in analytics/firebase.jsonl.
class FirebaseAnalytics {
public:
    enum class DependencyStatus { Available, UnavailableMissing };
    enum class ConsentType { AdStorage, AnalyticsStorage, AdUserData, AdPersonalization };
    enum class ConsentStatus { Granted, Denied };

    struct Parameter {
        std::string name;
        std::variant<std::string, double, int64_t> value;
    };

    // The continuation runs on the service's thread a few frames later.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetConsent(const std::map<ConsentType, ConsentStatus>& consent);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

    // The file the reports go to, with every report made so far in it.
    static std::filesystem::path ReportFile();
    static constexpr int kDependencyCheckFrames = 6;
};

}  // namespace platform
