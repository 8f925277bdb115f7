#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/base/Application.h"
#include "engine/base/Log.h"

namespace fuzzing {

// The data folder of this process's fuzz run, emptied for each input and removed when the run ends,
// with the log kept off the terminal.
class DataFolder {
public:
    explicit DataFolder(const std::string& target)
        : path_(std::filesystem::temp_directory_path() / ("dentist-fuzz-" + target + "-" + std::to_string(::getpid()))) {
        engine::Log::SetEcho(false);
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    void Empty() const {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::Application::SetPersistentDataPath(path_);
    }

private:
    std::filesystem::path path_;
};

// An empty data folder for the next input.
inline void FreshDataFolder(const std::string& target) {
    static const DataFolder folder(target);
    folder.Empty();
}

}  // namespace fuzzing
