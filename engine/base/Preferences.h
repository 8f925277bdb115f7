#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Persistent key-value preferences: integers, floats and strings, kept in preferences.json in the
// data folder. Saving replaces the file atomically, so a crash mid-save leaves the old file or
// the new one. A broken file is set aside (renamed with a ".broken" suffix) with a warning, and
// the game starts with empty preferences.
class Preferences {
public:
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the values to disk; false (with an error logged) when the file cannot be written.
    static bool Save();

    // Reads the file of the current data folder again (after the folder changed, in tests).
    static void Reload();
    static std::filesystem::path FilePath();
    // What is stored: {"key": {"int": 1}} and so on, for the scenario runner.
    static nlohmann::json Snapshot();

private:
    static nlohmann::json& Values();
    static void EnsureLoaded();
};

}  // namespace engine
