#pragma once

#include <functional>

namespace engine {

// Tasks that other threads (HTTP worker, bridge callbacks) hand to the main thread.
// The director drains the queue at the start of every frame.
class MainThreadQueue {
public:
    static void post(std::function<void()> task);
    // Runs every task posted so far, in order; tasks posted while draining wait for the next drain.
    static void drain();
    static size_t pending();
};

}  // namespace engine
