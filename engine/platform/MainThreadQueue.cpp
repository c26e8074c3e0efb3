/*
 * Passes tasks from other threads to the draining one through a single vector guarded by a mutex.
 */
#include "engine/platform/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

// Never destroyed: worker threads may still post while static destructors run at exit.
std::mutex& queueMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::vector<std::function<void()>>& queue() {
    static auto* q = new std::vector<std::function<void()>>;
    return *q;
}

}  // namespace

void MainThreadQueue::post(std::function<void()> task) {
    // Calling an empty function in drain() would throw std::bad_function_call.
    if (!task) return;
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().push_back(std::move(task));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        tasks.swap(queue());
    }
    // Run without the lock, since a task that posts would otherwise lock the same mutex twice.
    for (auto& task : tasks) task();
}

size_t MainThreadQueue::pending() {
    std::lock_guard<std::mutex> lock(queueMutex());
    return queue().size();
}

}  // namespace engine
