/*
 * Lists a folder's bare entry names through the POSIX directory calls, returning an error code if
 * opening or reading fails.
 */
#include "engine/base/FolderNames.h"

#include <dirent.h>

#include <cerrno>
#include <string_view>

namespace engine {

std::error_code FolderNames::Read(const std::filesystem::path& folder, std::vector<std::string>& names) {
    names.clear();
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return {errno, std::generic_category()};
    std::error_code error;
    for (;;) {
        // A null from readdir means either the end or a failure, and only errno tells them apart,
        // so it is cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (!entry) {
            if (errno != 0) error = {errno, std::generic_category()};
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(listing);
    return error;
}

}  // namespace engine
