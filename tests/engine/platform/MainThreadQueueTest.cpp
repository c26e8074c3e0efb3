/*
 * Checks that posted tasks run only when the queue is drained, in posting order, and that several
 * threads may post during a drain. The queue is static and shared by all tests, so the fixture
 * empties it before each one.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/platform/MainThreadQueue.h"

using engine::MainThreadQueue;

namespace {

class MainThreadQueueTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::drain(); }
};

TEST_F(MainThreadQueueTest, TasksRunInOrderAndLatePostsWaitForTheNextDrain) {
    std::vector<int> ran;
    MainThreadQueue::post([&ran] {
        // Task 1 posts task 3 in the middle of a drain. That drain still ends after 1 and 2 and
        // leaves one task pending, so a task that keeps posting itself cannot trap the drain in a
        // loop.
        ran.push_back(1);
        MainThreadQueue::post([&ran] { ran.push_back(3); });
    });
    MainThreadQueue::post([&ran] { ran.push_back(2); });
    MainThreadQueue::post({});  // an empty task is not queued
    EXPECT_EQ(MainThreadQueue::pending(), 2u);
    EXPECT_TRUE(ran.empty());

    MainThreadQueue::drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainThreadQueue::pending(), 1u);
    MainThreadQueue::drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(MainThreadQueue::pending(), 0u);
}

TEST_F(MainThreadQueueTest, PostsFromManyThreadsAllArriveInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kTasks = 2000;
    // Written only by the draining thread.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([t, &seen] {
            for (int i = 0; i < kTasks; ++i) MainThreadQueue::post([t, i, &seen] { seen[t].push_back(i); });
        });
    }
    // Drain while the others are still posting, as the frame loop would.
    while (MainThreadQueue::pending() == 0) std::this_thread::yield();
    // This drain may catch only part of the tasks. The one after the joins collects the rest.
    MainThreadQueue::drain();
    for (auto& poster : posters) poster.join();
    MainThreadQueue::drain();

    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kTasks)) << t;
        // Only the order within one thread is fixed; how the threads interleave is left open.
        for (int i = 0; i < kTasks; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

}  // namespace
