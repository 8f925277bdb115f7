#pragma once
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

// The names in a folder, read straight from the system's listing. std::filesystem's directory
// iterator builds each entry's path inside the C++ library, which is built without frame pointers,
// so AddressSanitizer's fast unwinder takes a stale value of the stack for a frame of each block it
// makes there and records a new allocation stack nearly every time: its record grew by over 1 MB
// in 100 sessions of autoplay, one listing of the art folder a session.
class FolderNames {
public:
    // The names of the files and folders in `folder` (without "." and ".."), in the listing's order.
    static std::error_code Read(const std::filesystem::path& folder, std::vector<std::string>& names);
};

}  // namespace engine
