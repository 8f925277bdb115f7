/*
 * Counts a traced run's ad requests by network and keeps a sentence about the first one that the
 * consent state on its own line did not permit; the closing summary is built from the same counts.
 */
#include "apps/AdRequestAudit.h"

void AdRequestAudit::Read(const nlohmann::json& line) {
    if (line.value("event", "") != "ad" || line.value("ad", "") != "request") return;
    const std::string network = line.value("network", "");
    ++requests_[network];
    const nlohmann::json consent = line.value("consent", nlohmann::json::object());
    personalizedAllowed_ = consent.value("personalizedAllowed", false);
    // Counting and the consent answer go on after a problem is found, so the summary covers the
    // whole run while the first problem stays.
    if (problem_) return;
    const std::string what = "an " + network + " request for the " + line.value("format", "") + " " +
                             line.value("adUnit", "") + " at frame " + std::to_string(line.value("frame", 0L));
    if (!consent.value("gathered", false))
        problem_ = what + ", before consent was gathered";
    else if (line.value("personalized", true) && !*personalizedAllowed_)
        problem_ = what + " asked for personalized ads, which the stored consent (" + consent.value("status", "") +
                   ") does not allow";
}

std::string AdRequestAudit::Summary() const {
    std::string summary;
    for (const auto& [network, count] : requests_)
        summary += (summary.empty() ? "" : " and ") + std::to_string(count) + " " + network + " requests";
    if (summary.empty()) return "no ad requests";
    return summary + (personalizedAllowed_.value_or(false) ? ", personalized ads allowed" : ", non-personalized ads only");
}
