#include "engine/base/BackgroundWorker.h"

#include <pthread.h>

#include <vector>

namespace engine {
namespace {

struct Workers {
    std::unique_ptr<BackgroundWorker> current = std::make_unique<BackgroundWorker>();
    // In a forked child: the parents' workers, copied without their threads. They are left as they
    // are (never destroyed, which would join a thread that is not here).
    std::vector<BackgroundWorker*> parents;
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
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    wake_.notify_one();
}

void BackgroundWorker::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and every job has run
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        job = nullptr;  // what the job held goes before the next one waits
        lock.lock();
    }
}

}  // namespace engine
