#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

namespace engine {

// Asynchronous HTTP over one worker thread that runs every queued request at once, so
// answers may come back in any order. Each response is handed to the main thread through
// MainThreadQueue; its callback runs when the director (or a test) drains that queue.
// The worker only moves bytes: it never calls back into game code. Use from the main thread.
class HttpClient {
public:
    static HttpClient* getInstance();
    // The instance if one exists, without creating it.
    static HttpClient* peekInstance();
    // Stops the worker and waits for it. Requests still queued or in flight are abandoned and
    // their callbacks never run, not even for answers already waiting in the main-thread queue.
    // The next getInstance() starts afresh with the default time-outs.
    static void destroyInstance();

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Longest wait for the connection to open (default 5 s).
    void setTimeoutForConnect(double seconds);
    double getTimeoutForConnect() const { return connectSeconds_; }
    // Time allowed for the exchange once connected (default 15 s); the whole request is given
    // up after connect + read seconds, so a server that never answers cannot stall the game.
    void setTimeoutForRead(double seconds);
    double getTimeoutForRead() const { return readSeconds_; }

    // Queues the request with the time-outs in force now and returns at once. A request that
    // cannot be sent (bad address, unknown method) completes as a failure, also on the main thread.
    void send(HttpRequest request);
    // Requests sent whose completion has not yet been handed to the main thread. A headless run
    // waits for these so that its results do not depend on how fast the machine steps frames.
    int getUnansweredCount() const { return unanswered_.load(); }
    // Blocks until getUnansweredCount() is 0, at most `timeout`; false when time ran out.
    bool waitForAnswers(std::chrono::milliseconds timeout);

private:
    class Worker;

    HttpClient();
    void deliver(std::shared_ptr<HttpResponse> response);

    double connectSeconds_;
    double readSeconds_;
    // Posted completions hold a weak reference: once the client is gone they are dropped.
    std::shared_ptr<bool> alive_;
    std::atomic<int> unanswered_{0};
    // Changes of unanswered_ towards 0 are made under this lock, so a waiter misses none.
    std::mutex answeredMutex_;
    std::condition_variable answered_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
