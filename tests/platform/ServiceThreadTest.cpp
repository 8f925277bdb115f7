#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ServiceThread.h"

namespace {

// Without an engine a callback runs at once on the service's thread, and the poster returns when it
// has run.
TEST(ServiceThreadWithoutEngine, ACallbackRunsOnTheServicesThreadAndIsFreedByThePoster) {
    platform::ServiceThread service("stand-in");
    std::thread::id ranOn, freedOn;
    auto held = std::shared_ptr<int>(new int(0), [&freedOn](int* value) {
        freedOn = std::this_thread::get_id();
        delete value;
    });
    service.Post(0, [&ranOn, held = std::move(held)] { ranOn = std::this_thread::get_id(); });

    EXPECT_NE(ranOn, std::thread::id());
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(freedOn, std::this_thread::get_id()) << "what the callback held goes with the thread that made it";
}

// A stand-in answers one call with another (a load that ends in a paid event, say) from within its
// own callback. Should it deadlock, the service and its poster are left behind so the test can fail.
TEST(ServiceThreadWithoutEngine, ACallbackThatPostsOnItsOwnThreadHasItsPostRunThereRightAfterIt) {
    auto service = std::make_unique<platform::ServiceThread>("stand-in");
    std::vector<std::string> ran;  // written only on the service's thread, read once the poster is back
    std::thread::id outerOn, innerOn;
    std::promise<void> posted;
    std::thread poster([&] {
        service->Post(0, [&] {
            outerOn = std::this_thread::get_id();
            service->Post(0, [&] {
                innerOn = std::this_thread::get_id();
                ran.push_back("inner");
            });
            ran.push_back("outer");
        });
        posted.set_value();
    });
    if (posted.get_future().wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        poster.detach();
        (void)service.release();
        FAIL() << "the post from the service's own thread never returned";
    }
    poster.join();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(innerOn, outerOn) << "both on the service's thread";
}

TEST(ServiceThreadWithoutEngine, CallbacksPostedFromManyThreadsAtOnceEachRunOnceOnTheServicesThread) {
    platform::ServiceThread service("stand-in");
    constexpr int kPosters = 8, kEach = 200;
    std::atomic<int> ran{0};
    std::mutex mutex;
    std::set<std::thread::id> ranOn;
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p)
        posters.emplace_back([&] {
            for (int i = 0; i < kEach; ++i)
                service.Post(0, [&] {
                    ++ran;
                    std::lock_guard lock(mutex);
                    ranOn.insert(std::this_thread::get_id());
                });
        });
    for (auto& poster : posters) poster.join();

    EXPECT_EQ(ran.load(), kPosters * kEach);
    EXPECT_EQ(ranOn.size(), 1u) << "every callback ran on the one service thread";
}

}  // namespace
