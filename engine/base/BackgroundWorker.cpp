#include "engine/base/BackgroundWorker.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <iterator>

namespace engine {
namespace {

// Set once the process's workers are gone at exit: what is freed after that is freed where it is.
std::atomic<bool> workersGone{false};
thread_local bool onAWorkerThread = false;

struct Workers {
    std::unique_ptr<BackgroundWorker> current = std::make_unique<BackgroundWorker>();
    // In a forked child: the parents' workers, copied without their threads. They are left as they
    // are (never destroyed, which would join a thread that is not here).
    std::vector<BackgroundWorker*> parents;

    ~Workers() {
        current.reset();
        workersGone = true;
    }
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

}  // namespace

BackgroundWorker& BackgroundWorker::Shared() {
    static const bool forkHandled = pthread_atfork(ForkPrepare, ForkParent, ForkChild) == 0;
    (void)forkHandled;
    return *TheWorkers().current;
}

bool BackgroundWorker::OnAWorkerThread() { return onAWorkerThread; }

void BackgroundWorker::FreeOnWorker(std::function<void()> free) {
    if (onAWorkerThread || workersGone)
        free();
    else
        Shared().Queue(std::move(free));
}

// The worker's lock is held across fork(), so the child's copy of it is never caught held by a
// thread the child does not have.
void BackgroundWorker::ForkPrepare() { TheWorkers().current->mutex_.lock(); }
void BackgroundWorker::ForkParent() { TheWorkers().current->mutex_.unlock(); }
void BackgroundWorker::ForkChild() {
    Workers& workers = TheWorkers();
    workers.current->mutex_.unlock();
    workers.parents.push_back(workers.current.release());
    workers.current = std::make_unique<BackgroundWorker>();
}

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWorker::Queue(std::function<void()> job) {
    const std::thread::id giver = std::this_thread::get_id();
    std::vector<Job> ranHere;  // destroyed when this returns, outside the lock
    {
        std::lock_guard lock(mutex_);
        const auto mine = std::partition(ran_.begin(), ran_.end(), [giver](const Job& ran) { return ran.giver != giver; });
        ranHere.assign(std::make_move_iterator(mine), std::make_move_iterator(ran_.end()));
        ran_.erase(mine, ran_.end());
        queued_.push_back({std::move(job), giver});
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    wake_.notify_one();
}

// The jobs queued meanwhile are taken all at once; the two lists trade places and keep their room.
void BackgroundWorker::Loop() {
    onAWorkerThread = true;
    const std::thread::id self = std::this_thread::get_id();
    std::vector<Job> running;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (queued_.empty()) return;  // stopping, and every job has run
        running.swap(queued_);
        lock.unlock();
        for (Job& job : running) {
            job.run();
            if (job.giver == self) job.run = nullptr;  // a job the worker gave itself goes here and now
        }
        lock.lock();
        for (Job& job : running)
            if (job.run) ran_.push_back(std::move(job));
        running.clear();  // only what the jobs left when moved
    }
}

}  // namespace engine
