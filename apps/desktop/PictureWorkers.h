#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <SDL_stdinc.h>

#include "apps/desktop/SdlSurface.h"

struct SDL_PixelFormat;

// SVG files rasterized ahead of need on a few worker threads, so that the frame that first shows a
// picture finds it made. A picture is its file at a size in pixels, in the pixel format the
// workers were made for; one made ahead is the very surface one made on demand would be (the same
// rasterizer, the same size, the same format), so nothing drawn depends on which finished first.
// Only surfaces are made here: textures belong to the window's thread.
class PictureWorkers {
public:
    struct Picture {
        std::filesystem::path file;
        int width = 0, height = 0;
        auto operator<=>(const Picture&) const = default;
    };
    struct Made {
        SdlSurface surface;  // null when the file cannot be rasterized
        std::string error;   // then why
        bool opaque = false;  // no pixel of it lets through what is under it
        bool uniform = false;  // every pixel the same colour (a plain panel)
    };

    // `threads` workers (at least one) making pictures in the SDL pixel format `format`.
    PictureWorkers(int threads, Uint32 format);
    // Drops what is still queued and waits for the pictures being made.
    ~PictureWorkers();
    PictureWorkers(const PictureWorkers&) = delete;
    PictureWorkers& operator=(const PictureWorkers&) = delete;

    // Queues the picture, once, behind the ones asked for before.
    void Ahead(const Picture& picture);
    // The picture: the one made ahead, or made now on this thread when no worker has begun it;
    // waits only when a worker is making it. It is handed over: asked for again, it is made again.
    // Called from one thread, the one that draws.
    Made Take(const Picture& picture);

    // One worker fewer than the cores this process may run on (so the game's own thread keeps one),
    // at least one and at most three.
    static int ThreadsForThisMachine();
    // Rasterizes the file at the size in `format`, on the calling thread.
    static Made Rasterize(const Picture& picture, Uint32 format);

private:
    enum class Stage { Queued, Making, Done };
    struct Job {
        Stage stage = Stage::Queued;
        Made made;
    };

    void Work(std::stop_token stop);

    // The pixel formats of the rasterizer's surfaces and of the pictures made from them, described
    // before the workers start (see the constructor).
    Uint32 pixelFormat_;
    SDL_PixelFormat* svgFormat_ = nullptr;
    SDL_PixelFormat* format_ = nullptr;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::map<Picture, Job> jobs_;
    std::deque<Picture> queue_;
    std::vector<std::jthread> threads_;
};
