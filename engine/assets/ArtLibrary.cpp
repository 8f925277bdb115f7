#include "engine/assets/ArtLibrary.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/BackgroundWorker.h"
#include "engine/base/FileText.h"
#include "engine/base/FolderNames.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A small reader of the root element's text: runs of characters of a kind, and numbers.
class TagReader {
public:
    TagReader(std::string_view text, size_t at) : text_(text), at_(at) {}

    size_t Skip(std::string_view kind) {
        const size_t from = at_;
        while (at_ < text_.size() && kind.find(text_[at_]) != std::string_view::npos) ++at_;
        return at_ - from;
    }
    bool Take(char c) {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    // A run of the characters a number is written with, read as a number.
    std::optional<float> Number(std::string_view kind) {
        const size_t from = at_;
        if (Skip(kind) == 0) return std::nullopt;
        // strtof rather than from_chars, which the browser build's library lacks for floats; the
        // game keeps the "C" locale, so the decimal point is a point.
        const std::string written(text_.substr(from, at_ - from));
        char* end = nullptr;
        errno = 0;
        const float value = std::strtof(written.c_str(), &end);
        if (end == written.c_str() || errno == ERANGE) return std::nullopt;
        return value;
    }

private:
    std::string_view text_;
    size_t at_;
};

constexpr std::string_view kSpace = " \t\n\r\f\v";
constexpr std::string_view kUnsigned = "0123456789.";
constexpr std::string_view kSigned = "-0123456789.";
constexpr std::string_view kSeparator = " \t\n\r\f\v,";

// The first `name="number"` of the tag that follows white space, as in width="512".
std::optional<float> Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || kSpace.find(tag[at - 1]) == std::string_view::npos) continue;
        TagReader r(tag, at + name.size());
        r.Skip(kSpace);
        if (!r.Take('=')) continue;
        r.Skip(kSpace);
        if (!r.Take('"')) continue;
        r.Skip(kSpace);
        if (auto value = r.Number(kUnsigned)) return value;
    }
    return std::nullopt;
}

// viewBox="x y width height": its width and height.
std::optional<Vec2> ViewBoxSize(std::string_view tag) {
    for (size_t at = tag.find("viewBox"); at != std::string_view::npos; at = tag.find("viewBox", at + 1)) {
        TagReader r(tag, at + 7);
        r.Skip(kSpace);
        if (!r.Take('=')) continue;
        r.Skip(kSpace);
        if (!r.Take('"')) continue;
        r.Skip(kSpace);
        if (!r.Number(kSigned) || r.Skip(kSeparator) == 0 || !r.Number(kSigned) || r.Skip(kSeparator) == 0) continue;
        auto width = r.Number(kUnsigned);
        if (!width || r.Skip(kSeparator) == 0) continue;
        if (auto height = r.Number(kUnsigned)) return Vec2(*width, *height);
    }
    return std::nullopt;
}

// The size on the root <svg> element: width and height, else the viewBox's. Only the file's
// beginning is read, up to the end of that element.
std::optional<Vec2> ReadSize(const std::filesystem::path& file) {
    const auto rootElementEnd = [](const std::string& text) {
        const size_t start = text.find("<svg");
        return start == std::string::npos ? std::string::npos : text.find('>', start);
    };
    std::string content;
    if (FileText::ReadUntil(file, content, [&](const std::string& text) { return rootElementEnd(text) != std::string::npos; }))
        return std::nullopt;
    const size_t start = content.find("<svg"), end = rootElementEnd(content);
    if (end == std::string::npos) return std::nullopt;
    const std::string_view tag = std::string_view(content).substr(start, end - start);
    auto width = Attribute(tag, "width"), height = Attribute(tag, "height");
    if (width && height) return Vec2(*width, *height);
    return ViewBoxSize(tag);
}

// The key of a picture's file among the sizes.
std::string FileOf(const std::filesystem::path& contentDirectory, std::string_view name) {
    std::string file;
    file.reserve(contentDirectory.native().size() + name.size() + sizeof("/art/.svg"));
    file += contentDirectory.native();
    if (!file.empty() && file.back() != '/') file += '/';
    file += "art/";
    file += name;
    file += ".svg";
    return file;
}

// Sizes read so far, by file, and the background worker's reading of those of a content folder
// ahead. A new game reads them again, and warns again about the ones it lacks. The sizes read
// ahead are kept apart from those read when asked for, and made and freed on the worker, like
// everything else of its jobs (see BackgroundWorker).
class KnownSizes {
public:
    ~KnownSizes() { WaitForReadAhead(); }

    std::optional<std::optional<Vec2>> Find(const std::string& file) {
        std::lock_guard lock(mutex_);
        for (const auto* sizes : {&asked_, &readAhead_}) {
            auto it = sizes->find(file);
            if (it != sizes->end()) return it->second;
        }
        return std::nullopt;
    }
    void Keep(const std::string& file, std::optional<Vec2> size) {
        std::lock_guard lock(mutex_);
        asked_.try_emplace(file, size);
    }
    void Clear() {
        WaitForReadAhead();
        BackgroundWorker::Shared()
            .Run([this] {
                std::lock_guard lock(mutex_);
                readAhead_.clear();
            })
            .wait();
        std::lock_guard lock(mutex_);
        asked_.clear();
        foldersReadAhead_.clear();
    }
    // Only the sizes found are kept: a picture without one is read (and warned about) when asked for.
    void ReadAhead(const std::filesystem::path& contentDirectory) {
        {
            std::lock_guard lock(mutex_);
            if (!foldersReadAhead_.insert(contentDirectory.native()).second) return;
        }
        // The worker runs its jobs in turn: once this one is over, so is every one before it.
        readingAhead_ = BackgroundWorker::Shared().Run([this, contentDirectory] {
            constexpr std::string_view kExtension = ".svg";
            std::vector<std::string> names;
            (void)FolderNames::Read(contentDirectory / "art", names);  // none when the folder is not there
            for (const std::string& name : names) {
                if (name.size() <= kExtension.size() || !name.ends_with(kExtension)) continue;
                const std::string file = FileOf(contentDirectory, std::string_view(name).substr(0, name.size() - kExtension.size()));
                if (auto size = ReadSize(file)) {
                    std::lock_guard lock(mutex_);
                    readAhead_.try_emplace(file, size);
                }
            }
        });
    }

private:
    using Sizes = std::unordered_map<std::string, std::optional<Vec2>>;

    void WaitForReadAhead() {
        if (readingAhead_.valid()) readingAhead_.wait();
    }

    std::mutex mutex_;
    Sizes asked_;      // read on the game's thread
    Sizes readAhead_;  // read by the worker
    std::set<std::string> foldersReadAhead_;
    std::future<void> readingAhead_;
};

KnownSizes& Known() {
    static KnownSizes known;
    return known;
}
const ProcessReset reset([] { Known().Clear(); });

}  // namespace

std::optional<Vec2> ArtLibrary::NativeSize(const std::string& name) {
    const std::string file = FileOf(World::Current().contentDirectory(), name);
    if (auto known = Known().Find(file)) return *known;
    auto size = ReadSize(file);
    if (!size) Log::Warning("Picture '" + name + "' has no size: " + file + " is missing or declares none");
    Known().Keep(file, size);
    return size;
}

void ArtLibrary::ReadAhead(const std::filesystem::path& contentDirectory) { Known().ReadAhead(contentDirectory); }

}  // namespace engine
