#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A scripted HTTP/1.1 server on a free loopback port, for answers the real server never gives:
// chosen bodies, replies out of order, or none at all. Each connection carries one request.
class LoopbackStub {
public:
    struct Exchange {
        std::string method;
        std::string target;  // path and query as sent
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        // Content-Length to announce; negative: the body's size. A larger value cuts the body short.
        long declaredLength = -1;
    };
    // Answer: every request is answered at once by the responder. Hold: requests are kept,
    // unanswered, until answerHeld().
    enum class Mode { Answer, Hold };

    explicit LoopbackStub(Mode mode, std::function<Reply(const Exchange&)> responder = {});
    ~LoopbackStub();
    LoopbackStub(const LoopbackStub&) = delete;
    LoopbackStub& operator=(const LoopbackStub&) = delete;

    bool listening() const { return port_ > 0; }
    std::string baseUrl() const;

    // Every request read so far, in order of arrival.
    std::vector<Exchange> received() const;
    bool waitForRequests(std::size_t count, std::chrono::milliseconds deadline) const;
    // Answers the held request at that index of arrival and closes its connection.
    bool answerHeld(std::size_t index, const Reply& reply);

private:
    struct Connection {
        int fd = -1;
        bool answered = false;
    };

    void serve();
    static bool readRequest(int fd, Exchange* exchange);
    static void writeReply(int fd, const Reply& reply);

    Mode mode_;
    std::function<Reply(const Exchange&)> responder_;
    int listenFd_ = -1;
    int port_ = 0;
    bool stopping_ = false;
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Exchange> received_;
    std::vector<Connection> held_;
};
