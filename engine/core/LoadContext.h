#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneError.h"

namespace engine {

class GameObject;

// What reading a scene file needs besides the values: where we are (for messages) and the
// references to resolve once every object exists.
class LoadContext {
public:
    using ObjectLookup = std::function<GameObject*(const std::string& path)>;

    LoadContext(std::string file, ObjectLookup lookup) : file_(std::move(file)), lookup_(std::move(lookup)) {}

    // "file: object 'path': component 'Type': field 'name'"
    std::string where;
    [[noreturn]] void Fail(const std::string& problem) const { throw SceneError(where + ": " + problem); }

    // Adds its parts to `where` while it lives (": field '", name, "'"): appended and cut back,
    // not copied, as a large scene reads thousands of fields.
    class Place {
    public:
        template <class... Parts>
        explicit Place(LoadContext& ctx, const Parts&... parts) : ctx_(ctx), mark_(ctx.where.size()) {
            (ctx.where.append(parts), ...);
        }
        ~Place() { ctx_.where.resize(mark_); }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        LoadContext& ctx_;
        size_t mark_;
    };

    const std::string& file() const { return file_; }
    GameObject* FindObject(const std::string& path) const { return lookup_(path); }

    // Runs `resolve` after all objects are built, with the current place for its messages.
    void Defer(std::function<void(LoadContext&)> resolve) { deferred_.push_back({where, std::move(resolve)}); }
    void ResolveDeferred() {
        for (auto& [place, resolve] : deferred_) {
            where = place;
            resolve(*this);
        }
        deferred_.clear();
    }

private:
    std::string file_;
    ObjectLookup lookup_;
    std::vector<std::pair<std::string, std::function<void(LoadContext&)>>> deferred_;
};

}  // namespace engine
