#include "apps/desktop/PictureWorkers.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace {

// What SDL_image makes of an SVG file.
constexpr Uint32 kSvgFormat = SDL_PIXELFORMAT_ABGR8888;

// Whether every pixel of a 32-bit surface passes the test.
template <typename Test>
bool EveryPixel(const SDL_Surface& surface, Test test) {
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch);
        if (!std::all_of(row, row + surface.w, test)) return false;
    }
    return true;
}

}  // namespace

PictureWorkers::PictureWorkers(int threads, Uint32 format) : pixelFormat_(format) {
    // SDL describes each pixel format once for all surfaces: the first surface of a format makes its
    // description, under a lock of SDL's own that the thread checker cannot see. Made here, before
    // any worker starts, the formats are shared from the start.
    svgFormat_ = SDL_AllocFormat(kSvgFormat);
    format_ = SDL_AllocFormat(format);
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this](std::stop_token stop) { Work(stop); });
}

PictureWorkers::~PictureWorkers() {
    for (auto& thread : threads_) thread.request_stop();
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
    }
    threads_.clear();  // joins: a picture being made is finished, then freed with the jobs
    jobs_.clear();
    SDL_FreeFormat(format_);
    SDL_FreeFormat(svgFormat_);
}

void PictureWorkers::Ahead(const Picture& picture) {
    {
        std::lock_guard lock(mutex_);
        if (!jobs_.try_emplace(picture).second) return;
        queue_.push_back(picture);
    }
    changed_.notify_all();
}

PictureWorkers::Made PictureWorkers::Take(const Picture& picture) {
    std::unique_lock lock(mutex_);
    auto job = jobs_.find(picture);
    if (job == jobs_.end()) {
        lock.unlock();
        return Rasterize(picture, pixelFormat_);
    }
    if (job->second.stage == Stage::Queued) {
        job->second.stage = Stage::Making;  // the workers pass it by
        lock.unlock();
        Made made = Rasterize(picture, pixelFormat_);
        lock.lock();
        jobs_.erase(picture);
        return made;
    }
    changed_.wait(lock, [&] { return job->second.stage == Stage::Done; });
    Made made = std::move(job->second.made);
    jobs_.erase(job);
    return made;
}

void PictureWorkers::Work(std::stop_token stop) {
    // Behind the game's own thread when they share a core: a frame drawn late is a hitch, a picture
    // made late is only made on demand.
    constexpr int kNiceness = 10;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [&] { return !queue_.empty(); })) {
        const Picture picture = queue_.front();
        queue_.pop_front();
        auto job = jobs_.find(picture);
        if (job == jobs_.end() || job->second.stage != Stage::Queued) continue;
        job->second.stage = Stage::Making;
        lock.unlock();
        Made made = Rasterize(picture, pixelFormat_);
        lock.lock();
        job->second.made = std::move(made);  // the map's nodes stay where they are while others come and go
        job->second.stage = Stage::Done;
        changed_.notify_all();
    }
}

int PictureWorkers::ThreadsForThisMachine() {
    cpu_set_t set;
    CPU_ZERO(&set);
    const int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 2;
    return std::clamp(cores - 1, 1, 3);
}

PictureWorkers::Made PictureWorkers::Rasterize(const Picture& picture, Uint32 format) {
    SDL_RWops* stream = SDL_RWFromFile(picture.file.string().c_str(), "rb");
    if (!stream) return {nullptr, SDL_GetError(), false, false};
    SdlSurface surface(IMG_LoadSizedSVG_RW(stream, picture.width, picture.height));
    SDL_RWclose(stream);
    if (surface && surface->format->format != format) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), format, 0));
    if (!surface) return {nullptr, SDL_GetError(), false, false};
    const Uint32 alpha = surface->format->Amask, first = *static_cast<const Uint32*>(surface->pixels);
    const bool opaque = EveryPixel(*surface, [alpha](Uint32 pixel) { return (pixel & alpha) == alpha; });
    const bool uniform = EveryPixel(*surface, [first](Uint32 pixel) { return pixel == first; });
    return {std::move(surface), {}, opaque, uniform};
}
