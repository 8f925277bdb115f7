#include "platform/AppMetrica.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/base/Application.h"
#include "engine/base/Log.h"

namespace platform {
namespace {
void Append(const nlohmann::json& report) {
    const std::filesystem::path file = AppMetrica::ReportFile();
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::app);
    if (!out) {
        engine::Log::Warning("AppMetrica: cannot write " + file.string() + ", report dropped: " + report.dump());
        return;
    }
    out << report.dump() << '\n';
}
}  // namespace

void AppMetrica::ReportError(const std::string& condition, const std::string& stackTrace) {
    Append({{"report", "error"}, {"condition", condition}, {"stackTrace", stackTrace}});
}

std::filesystem::path AppMetrica::ReportFile() {
    return engine::Application::persistentDataPath() / "analytics" / "appmetrica.jsonl";
}

}  // namespace platform
