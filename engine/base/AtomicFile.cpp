#include "engine/base/AtomicFile.h"

#include <cerrno>
#include <cstdio>

#include "engine/base/FileText.h"

namespace engine {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

std::filesystem::path TemporaryFor(const std::filesystem::path& file) {
    auto temporary = file;
    temporary += ".tmp";
    return temporary;
}

}  // namespace

std::error_code AtomicFile::Replace(const std::filesystem::path& file, std::string_view contents) {
    const auto temporary = TemporaryFor(file);
    // Flushed to the disk, so a power cut after the rename cannot leave an empty file behind.
    std::error_code error = FileText::Write(temporary, contents, FileText::Flush::ToDisk);
    // rename() replaces the target in one step on one file system.
    if (!error && std::rename(temporary.c_str(), file.c_str()) != 0) error = LastError();
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    return error;
}

}  // namespace engine
