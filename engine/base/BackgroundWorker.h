#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace engine {

// The one thread of the process that reads and writes files off the game thread (the scene files
// and picture sizes read ahead, the paint snapshots), so no game starts or ends threads of its own.
// Jobs run one at a time in the order they were given. The thread starts with the first job and
// ends at exit, after every job still queued has run: nothing given to it is lost.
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

private:
    static void ForkPrepare();
    static void ForkParent();
    static void ForkChild();

    void Queue(std::function<void()> job);
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
