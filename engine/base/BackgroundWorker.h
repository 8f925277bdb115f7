#pragma once
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The one thread of the process that reads and writes files off the game thread (the scene files
// and picture sizes read ahead, the paint snapshots), so no game starts or ends threads of its own.
// Jobs run one at a time in the order they were given. The thread starts with the first job and
// ends at exit, after every job still queued has run: nothing given to it is lost.
//
// Memory is freed on the thread that made it. The allocator keeps each thread's freed blocks for
// that thread first, so blocks that always cross from one thread to another pile up unused on the
// freeing thread while the making thread takes fresh memory (most under AddressSanitizer, whose
// threads keep up to some 128 kB of each block size). So a job, with all it captured, is destroyed
// by the thread that gave it, the next time that thread gives a job (or when the worker goes); and
// what a job makes on the worker and hands out can be freed back on the worker (FreedOnWorker).
class BackgroundWorker {
public:
    BackgroundWorker() = default;
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // The worker of this process. A child made by fork() gets a worker of its own, since none of
    // its parent's threads is there.
    static BackgroundWorker& Shared();

    // Runs `job` on the worker after the jobs given before it; its result, or what it threw,
    // arrives in the future. The future may be dropped: the job runs all the same.
    template <class Job>
    std::future<std::invoke_result_t<Job>> Run(Job job) {
        auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Job>()>>(std::move(job));
        auto result = task->get_future();
        Queue([task] { (*task)(); });
        return result;
    }

    // `made` as a shared object that is freed on the worker of the process, whichever thread lets
    // go of it last, when a job made it there; else as a plain shared object.
    template <class T>
    static std::shared_ptr<T> FreedOnWorker(std::unique_ptr<T> made) {
        if (!OnAWorkerThread()) return made;
        return std::shared_ptr<T>(made.release(), [](T* object) { FreeOnWorker([object] { delete object; }); });
    }

private:
    struct Job {
        std::function<void()> run;
        std::thread::id giver;
    };

    static bool OnAWorkerThread();
    // Runs `free` now on a worker's thread, else as a job of the process's worker.
    static void FreeOnWorker(std::function<void()> free);

    static void ForkPrepare();
    static void ForkParent();
    static void ForkChild();

    void Queue(std::function<void()> job);
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job> queued_;
    // Jobs that ran, waiting to be destroyed by the threads that gave them.
    std::vector<Job> ran_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
