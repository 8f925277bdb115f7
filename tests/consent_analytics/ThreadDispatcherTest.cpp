/*
 * Checks the queue that carries work from other threads to the main thread: its order, its
 * handling of exceptions, its life across scene loads and its behaviour under load. Actions are
 * enqueued from the test or from extra threads, and nothing runs until a frame is played, at whose
 * end the dispatcher object empties the queue. A failure is read back either from the
 * GameAnalytics report file or from the engine log, depending on the debug preference.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "game/consent_analytics/AnalyticsManager.h"
#include "game/consent_analytics/ThreadDispatcher.h"
#include "platform/GameAnalytics.h"
#include "tests/support/EngineTest.h"

namespace {

// Reads the report file, one JSON object per line, and keeps the errors. A missing file gives an
// empty list, while a malformed line throws and fails the test.
std::vector<nlohmann::json> GameAnalyticsErrors() {
    std::vector<nlohmann::json> errors;
    std::ifstream in(platform::GameAnalytics::ReportFile());
    for (std::string line; std::getline(in, line);)
        if (auto report = nlohmann::json::parse(line); report["report"] == "error") errors.push_back(report);
    return errors;
}

class ThreadDispatcherTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ThreadDispatcher::Initialize();
    }
};

TEST_F(ThreadDispatcherTest, OneDispatcherObjectThatSurvivesSceneLoads) {
    // SetUp has already made the dispatcher, so this second call must not add another; the count
    // below would be 2.
    ThreadDispatcher::Initialize();
    engine().LoadSceneNow("Empty");
    int dispatchers = 0;
    for (auto* root : engine().RootObjects())
        dispatchers += root->name() == "Thread Dispatcher" && root->GetComponent<ThreadDispatcher>() != nullptr;
    EXPECT_EQ(dispatchers, 1);
    EXPECT_TRUE(ThreadDispatcher::Initialized());
}

TEST_F(ThreadDispatcherTest, ActionsRunInOrderAtTheEndOfTheFrameOnTheMainThread) {
    std::vector<int> ran;
    std::thread::id ranOn;
    ThreadDispatcher::Enqueue([&] { ran.push_back(1); });
    std::thread([&] {
        ThreadDispatcher::Enqueue([&] {
            ranOn = std::this_thread::get_id();
            ran.push_back(2);
        });
    }).join();
    // An empty action must neither stop the queue nor show up in the results.
    ThreadDispatcher::Enqueue(nullptr);
    ThreadDispatcher::Enqueue([&] { ran.push_back(3); });
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// The queue is first, second; running "first" appends its action behind "second", and that one
// appends another behind itself. One frame runs all four, so the drain goes on until the queue is
// empty and an action that keeps enqueueing itself would never let the frame end.
TEST_F(ThreadDispatcherTest, AnActionMayEnqueueMoreWhichRunInTheSameDrainAfterTheQueuedOnes) {
    std::vector<std::string> ran;
    ThreadDispatcher::Enqueue([&] {
        ran.push_back("first");
        ThreadDispatcher::Enqueue([&] {
            ran.push_back("enqueued by first");
            ThreadDispatcher::Enqueue([&] { ran.push_back("enqueued by that one"); });
        });
    });
    ThreadDispatcher::Enqueue([&] { ran.push_back("second"); });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "enqueued by first", "enqueued by that one"}));
}

TEST_F(ThreadDispatcherTest, AFailingActionIsReportedToGameAnalyticsAndTheNextStillRunsInTheSameFrame) {
    bool nextRan = false;
    ThreadDispatcher::Enqueue([] { throw std::runtime_error("banner went away"); });
    ThreadDispatcher::Enqueue([&] { nextRan = true; });
    Frames(1);
    EXPECT_TRUE(nextRan);
    const auto errors = GameAnalyticsErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["severity"], "critical");
    // The report holds the exception's text, the scene, the ad placement and, after the line
    // break, the exception's type.
    EXPECT_EQ(errors[0]["message"],
              "Dispatcher : Message = banner went away, Scene = Untitled, AdPlacement = none.\n std::runtime_error");
}

TEST_F(ThreadDispatcherTest, InDebugModeAFailureGoesToTheEngineLogWithTheCurrentPlacement) {
    // This preference sends failures to the engine log in place of the report file, which must
    // therefore stay empty.
    engine::Preferences::SetInt("DevMode", 1);
    AnalyticsManager::PlacementName = "Clinic Home";
    ThreadDispatcher::Enqueue([] { throw std::out_of_range("no such tool"); });
    Frames(1);
    EXPECT_TRUE(engine::Log::Contains("Dispatcher : Message = no such tool, Scene = Untitled, AdPlacement = Clinic Home.\n"));
    EXPECT_TRUE(engine::Log::Contains("std::out_of_range: no such tool"));
    EXPECT_TRUE(GameAnalyticsErrors().empty());
}

TEST_F(ThreadDispatcherTest, WorkWaitsWhileNoDispatcherIsActiveAndRunsAfterTheNextInitialize) {
    engine::GameObject* first = engine::GameObject::Find("Thread Dispatcher");
    ASSERT_NE(first, nullptr);
    // An inactive dispatcher no longer counts as initialized, but the queue still accepts work and
    // keeps it for the next one.
    first->SetActive(false);
    EXPECT_FALSE(ThreadDispatcher::Initialized());
    bool ran = false;
    ThreadDispatcher::Enqueue([&] { ran = true; });
    Frames(2);
    EXPECT_FALSE(ran);
    ThreadDispatcher::Initialize();
    EXPECT_TRUE(ThreadDispatcher::Initialized());
    Frames(1);
    EXPECT_TRUE(ran);
}

// Eight service threads enqueue at once while the main thread plays frames: every action runs
// once, on the main thread, each thread's in the order it enqueued them, and a failing one holds
// nothing up. Run under ThreadSanitizer by `make test-tsan`.
TEST_F(ThreadDispatcherTest, StressEightThreadsOfAHundredThousandActions) {
    constexpr int kThreads = 8;
    constexpr int kActions = 100000;
    // Needs no lock although eight threads are at work: they only enqueue, and the lists are
    // filled by the actions, which run on the main thread.
    std::vector<std::vector<int>> seen(kThreads);
    for (auto& s : seen) s.reserve(kActions);
    const std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMainThread = true;
    std::atomic<int> finishedThreads{0};

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kActions; ++i) {
                // One extra action halfway through thread 3, before its number 50000. It takes no
                // number of its own, so thread 3's list must still be complete.
                if (t == 3 && i == kActions / 2) ThreadDispatcher::Enqueue([] { throw std::runtime_error("one bad action"); });
                ThreadDispatcher::Enqueue([&, t, i] {
                    allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
                    seen[static_cast<size_t>(t)].push_back(i);
                });
            }
            // Counted only after the thread's last Enqueue. When the count reaches 8 everything is
            // in the queue, and the one frame after the loop is enough to run the rest.
            finishedThreads.fetch_add(1);
        });
    // Frames go on while the threads work; once they are done one more frame takes the rest.
    while (finishedThreads.load() < kThreads) Frames(1);
    Frames(1);
    for (auto& thread : threads) thread.join();

    EXPECT_TRUE(allOnMainThread);
    for (int t = 0; t < kThreads; ++t) {
        const auto& s = seen[static_cast<size_t>(t)];
        ASSERT_EQ(s.size(), static_cast<size_t>(kActions)) << "thread " << t;
        bool inOrder = true;
        // Together with the size check this proves that each number from 0 to 99999 ran exactly
        // once and in order.
        for (int i = 0; i < kActions; ++i) inOrder = inOrder && s[static_cast<size_t>(i)] == i;
        EXPECT_TRUE(inOrder) << "thread " << t;
    }
    EXPECT_EQ(GameAnalyticsErrors().size(), 1u);
}

}  // namespace
