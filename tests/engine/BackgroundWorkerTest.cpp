#include "engine/base/BackgroundWorker.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using engine::BackgroundWorker;

namespace {

TEST(BackgroundWorker, RunsJobsInTheOrderGivenOnOneThreadOtherThanTheCallers) {
    BackgroundWorker worker;
    std::vector<int> order;  // only the worker touches it until the last future is in
    std::vector<std::future<std::thread::id>> ran;
    for (int n = 0; n < 20; ++n)
        ran.push_back(worker.Run([&order, n] {
            order.push_back(n);
            return std::this_thread::get_id();
        }));
    const std::thread::id first = ran.front().get();
    EXPECT_NE(first, std::this_thread::get_id());
    for (size_t n = 1; n < ran.size(); ++n) EXPECT_EQ(ran[n].get(), first) << "job " << n;
    std::vector<int> expected(20);
    for (int n = 0; n < 20; ++n) expected[n] = n;
    EXPECT_EQ(order, expected);
}

TEST(BackgroundWorker, AJobThatThrowsGivesItsErrorToItsFutureAndTheNextJobsRun) {
    BackgroundWorker worker;
    auto failed = worker.Run([]() -> int { throw std::runtime_error("disk gone"); });
    auto next = worker.Run([] { return 7; });
    try {
        failed.get();
        FAIL() << "the error was lost";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "disk gone");
    }
    EXPECT_EQ(next.get(), 7);
}

TEST(BackgroundWorker, JobsStillQueuedWhenItGoesRunBeforeItsThreadEnds) {
    std::atomic<int> ran{0};
    {
        BackgroundWorker worker;
        worker.Run([&ran] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ++ran;
        });
        for (int n = 0; n < 10; ++n) worker.Run([&ran] { ++ran; });  // futures dropped
    }
    EXPECT_EQ(ran.load(), 11);
}

// Records the thread that destroys it.
class DestroyedOn {
public:
    explicit DestroyedOn(std::promise<std::thread::id>& where) : where_(where) {}
    DestroyedOn(const DestroyedOn&) = delete;
    ~DestroyedOn() { where_.set_value(std::this_thread::get_id()); }

private:
    std::promise<std::thread::id>& where_;
};

TEST(BackgroundWorker, WhatAJobCapturedIsFreedByTheThreadThatGaveIt) {
    BackgroundWorker worker;
    std::promise<std::thread::id> destroyed;
    auto captured = std::make_shared<DestroyedOn>(destroyed);
    worker.Run([captured] { (void)captured; }).wait();
    captured.reset();  // the job holds the last share now
    worker.Run([] {}).wait();  // once this one ran, the first is among the jobs that ran
    worker.Run([] {});         // and the next job this thread gives takes it back
    auto freed = destroyed.get_future();
    ASSERT_EQ(freed.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(freed.get(), std::this_thread::get_id());
}

TEST(BackgroundWorker, WhatAJobMadeForOthersIsFreedOnTheWorker) {
    std::promise<std::thread::id> destroyed;
    auto freed = destroyed.get_future();
    auto made = BackgroundWorker::Shared()
                    .Run([&destroyed] {
                        return std::make_pair(BackgroundWorker::FreedOnWorker(std::make_unique<DestroyedOn>(destroyed)),
                                              std::this_thread::get_id());
                    })
                    .get();
    made.first.reset();
    ASSERT_EQ(freed.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(freed.get(), made.second);
    // Made off the worker, it is freed where it is let go.
    std::promise<std::thread::id> here;
    BackgroundWorker::FreedOnWorker(std::make_unique<DestroyedOn>(here)).reset();
    EXPECT_EQ(here.get_future().get(), std::this_thread::get_id());
}

TEST(BackgroundWorker, AForkedChildHasAWorkerOfItsOwn) {
#if defined(DENTIST_SANITIZE_THREAD)
    GTEST_SKIP() << "ThreadSanitizer cannot follow threads that a forked child starts";
#else
    // The parent's worker is busy when the child is made, so its copy in the child holds a job
    // and names a thread the child does not have. The fork waits until that job runs: a thread
    // still starting when the process forks can leave AddressSanitizer's list of threads locked in
    // the child, and then no thread the child starts ever runs.
    std::atomic<bool> started{false}, release{false};
    auto busy = BackgroundWorker::Shared().Run([&started, &release] {
        started = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ran = BackgroundWorker::Shared().Run([] { return true; }).wait_for(std::chrono::seconds(20)) ==
                         std::future_status::ready;
        ::_exit(ran ? 0 : 1);
    }
    release = true;
    busy.get();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
#endif
}

}  // namespace
