#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Reads the trace of one run of the game (GameTrace's lines, in order) for ad requests that must
// not be: made before the player's consent was gathered, or personalized although the consent
// stored by the consent service does not allow it. Each "ad" line carries the consent state at
// the moment of its event, so the trace alone decides.
class AdRequestAudit {
public:
    void Read(const nlohmann::json& line);
    // The first request that must not be, or nothing.
    std::optional<std::string> Problem() const { return problem_; }
    // How many requests the run made, for the record.
    std::string Summary() const;

private:
    std::optional<std::string> problem_;
    std::map<std::string, int> requests_;  // by network
    std::optional<bool> personalizedAllowed_;  // by the last request
};
