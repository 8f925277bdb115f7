#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// The thread of one outside service's stand-in, on which its callbacks arrive, as the real SDKs
// call back on threads of their own. So that every run repeats exactly, a callback is due after a
// number of the engine's frames rather than after wall-clock time: at the start of the frame in
// which it is due, the engine hands it to this thread and waits until it has run there.
//
// A callback only captures its arguments and hands them on (to the main-thread dispatcher); it
// must not wait for the main thread. Callbacks not yet due when the engine goes are dropped, so
// nothing of one run reaches the next.
class ServiceThread {
public:
    explicit ServiceThread(std::string name);
    ~ServiceThread();
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;

    // From the main thread while an engine runs: `callback` runs on this thread `frames` frames
    // from now (0: at the start of the next frame). Without an engine it runs at once, here; posted
    // by a callback of this thread, right after that callback, before its poster goes on.
    void Post(int frames, std::function<void()> callback);
    // Whether some callback is still waiting for its frame.
    bool HasPending() const;

    // The engine's frame clock: runs every due callback of every service thread, in the order they
    // were posted. Called at the start of each frame.
    static void AdvanceFrame();
    // Drops every callback still waiting (the engine that would have delivered them is gone).
    static void DropPending();

    const std::string& name() const { return name_; }

private:
    struct Pending {
        int frames;
        long order;
        std::function<void()> callback;
        ServiceThread* thread = nullptr;
    };

    void RunHere(std::function<void()> callback);
    void Loop();
    void RunPostedHere();
    std::vector<Pending> TakeDue();

    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<Pending> pending_;
    std::function<void()> running_;
    // Posted without an engine by this thread's own callbacks, which cannot wait for this thread.
    // Only this thread touches it.
    std::deque<std::function<void()>> postedHere_;
    bool delivering_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace platform
