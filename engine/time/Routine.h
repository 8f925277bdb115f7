#pragma once
// The only engine header that includes the coroutine support. The browser build's compiler
// (emscripten 3.1.6) offers it only as the older <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif
#include <exception>
#include <memory>
#include <utility>

namespace engine {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

class RoutineOwner;
class RoutineScheduler;

// What a routine may wait for between its steps.
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForNextFrame {};
struct WaitForEndOfFrame {};

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Routine };

// Shared between a routine and whoever waits for it to finish.
struct RoutineState {
    bool finished = false;
};

// A timed sequence written as a coroutine: `co_await WaitForSeconds{0.5f};`. It does nothing
// until a component starts it with StartCoroutine; from then on the engine resumes it.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct Wait {
        WaitKind kind = WaitKind::None;
        double until = 0;  // game or real seconds
        long setInFrame = 0;
        std::shared_ptr<RoutineState> awaited;  // for WaitKind::Routine
    };

    struct promise_type {
        Wait wait;
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        std::exception_ptr failure;
        // Who runs it and where, for nested routines.
        RoutineOwner* owner = nullptr;
        RoutineScheduler* scheduler = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        coro::suspend_always await_transform(WaitForSeconds w);
        coro::suspend_always await_transform(WaitForSecondsRealtime w);
        coro::suspend_always await_transform(WaitForNextFrame);
        coro::suspend_always await_transform(WaitForEndOfFrame);
        struct ChildAwaiter;
        ChildAwaiter await_transform(Routine child);
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    promise_type& promise() const { return handle_.promise(); }
    // Runs the routine up to its next wait; rethrows what the routine threw.
    void Resume();

private:
    void Release() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Waiting for another routine: it starts at once under the same component and the waiting one
// goes on when it has finished.
struct Routine::promise_type::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    return ChildAwaiter{std::move(child)};
}

}  // namespace engine
