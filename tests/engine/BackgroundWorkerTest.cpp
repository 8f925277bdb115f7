#include "engine/base/BackgroundWorker.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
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
