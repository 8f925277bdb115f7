/*
 * Runs callbacks on a service's own thread at frame-exact moments. With an engine, Post queues a
 * callback and AdvanceFrame later gathers the due ones from the registered threads, sorts them and
 * delivers them one at a time through RunHere, which blocks until Loop has run each. Without one,
 * Post goes straight to RunHere, or to postedHere_ when the caller is the thread itself. The
 * registry lock is taken before a thread's own mutex, never after it.
 */
#include "platform/ServiceThread.h"

#include <algorithm>
#include <atomic>

#include "engine/Engine.h"
#include "platform/ServiceFrameClock.h"

namespace platform {
namespace {
std::mutex registryMutex;
std::vector<ServiceThread*>& Registry() {
    static std::vector<ServiceThread*> threads;
    return threads;
}
// Shared by all service threads, so callbacks due in one frame can be sorted across threads.
std::atomic<long> nextOrder{0};
}  // namespace

// thread_ is the last member declared, so the mutex, conditions and flags exist before Loop uses
// them.
ServiceThread::ServiceThread(std::string name) : name_(std::move(name)), thread_([this] { Loop(); }) {
    std::lock_guard lock(registryMutex);
    Registry().push_back(this);
}

ServiceThread::~ServiceThread() {
    {
        // Unregistered first, so no later frame collects callbacks from a thread that is stopping.
        std::lock_guard lock(registryMutex);
        auto& threads = Registry();
        threads.erase(std::remove(threads.begin(), threads.end(), this), threads.end());
    }
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ServiceThread::Post(int frames, std::function<void()> callback) {
    if (!engine::Engine::HasCurrent()) {
        if (std::this_thread::get_id() == thread_.get_id())
            postedHere_.push_back(std::move(callback));
        else
            RunHere(std::move(callback));
        return;
    }
    ServiceFrameClock::EnsureRunning();
    std::lock_guard lock(mutex_);
    pending_.push_back({std::max(frames, 0), nextOrder++, std::move(callback)});
}

bool ServiceThread::HasPending() const {
    std::lock_guard lock(mutex_);
    return !pending_.empty();
}

std::vector<ServiceThread::Pending> ServiceThread::TakeDue() {
    std::lock_guard lock(mutex_);
    std::vector<Pending> due, waiting;
    for (auto& p : pending_) {
        // Tested before it is lowered: posted with 2, a callback is kept at 2 and 1 and taken on
        // the third tick at 0.
        if (p.frames-- <= 0) {
            p.thread = this;
            due.push_back(std::move(p));
        } else {
            waiting.push_back(std::move(p));
        }
    }
    pending_ = std::move(waiting);
    return due;
}

void ServiceThread::AdvanceFrame() {
    std::vector<Pending> due;
    {
        // Released before delivery, so a callback may create a service thread. What a callback
        // posts waits for a later frame.
        std::lock_guard lock(registryMutex);
        for (ServiceThread* thread : Registry())
            for (auto& p : thread->TakeDue()) due.push_back(std::move(p));
    }
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.order < b.order; });
    for (auto& p : due) p.thread->RunHere(std::move(p.callback));
}

void ServiceThread::DropPending() {
    std::lock_guard lock(registryMutex);
    for (ServiceThread* thread : Registry()) {
        std::lock_guard own(thread->mutex_);
        thread->pending_.clear();
    }
}

void ServiceThread::RunHere(std::function<void()> callback) {
    std::unique_lock lock(mutex_);
    // Another caller's callback is run and taken back first.
    done_.wait(lock, [this] { return !delivering_ && !running_; });
    running_ = std::move(callback);
    delivering_ = true;
    wake_.notify_all();
    done_.wait(lock, [this] { return !delivering_; });
    // Freed here, by the thread that made it: freed on the service's thread, which makes little,
    // it would lie in that thread's share of the allocator while this one took fresh memory.
    std::function<void()> ran;
    ran.swap(running_);
    // running_ is empty only now, which lets another caller waiting above hand over its callback.
    done_.notify_all();
    lock.unlock();
}

void ServiceThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || delivering_; });
        if (delivering_) {
            // The poster waits until it has run, so it is ours meanwhile.
            lock.unlock();
            running_();
            RunPostedHere();
            lock.lock();
            delivering_ = false;
            done_.notify_all();
            continue;
        }
        // Checked after delivering_, so a callback already handed over still runs before the
        // thread ends.
        if (stop_) return;
    }
}

// In the order they were posted.
void ServiceThread::RunPostedHere() {
    while (!postedHere_.empty()) {
        std::function<void()> next = std::move(postedHere_.front());
        postedHere_.pop_front();
        next();
    }
}

}  // namespace platform
