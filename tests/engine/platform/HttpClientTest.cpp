/*
 * Sends requests through the client to a real server in the same process and checks what reaches
 * the response callback. A test sends, then drains the main-thread queue until the callback has
 * filled an Outcome, which the assertions then read as plain fields. Client and queue are reached
 * through static calls and outlast a single test, so the fixture clears them around each one. The
 * /slow route blocks at a gate, letting a test hold one answer back while others pass. TearDown
 * runs before the fixture's members are destroyed, so the client goes away while the server still
 * runs.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "PlatformTestSupport.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MainThreadQueue.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::MainThreadQueue;
using platform_test::waitFor;

namespace {

// A real HTTP server on a free loopback port. Handlers behind the gate block until the test
// opens it (or the server is torn down), standing in for a slow or silent peer.
class LoopbackServer {
public:
    httplib::Server& http() { return server_; }

    // Binding comes before the thread starts, so the port is already known when the loop begins
    // and url() is usable once this returns true. A failed bind returns false with no thread to
    // join.
    bool start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is ignored until the loop runs, so make sure it does before anyone can stop it.
        return waitFor([this] { return server_.is_running(); });
    }

    // The gate opens first because the listening thread finishes only after its handlers do: with
    // one still blocked, join() would hang. After a failed bind there is no thread, and stop and
    // join are skipped.
    ~LoopbackServer() {
        openGate();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // The count rises before the handler blocks, so a test can poll waiting() to learn that a
    // request has arrived. It is never lowered and so counts arrivals, not handlers blocked right
    // now. If the gate is already open, the predicate holds at once and the handler passes
    // straight through.
    void waitAtGate() {
        ++waiting_;
        std::unique_lock<std::mutex> lock(mutex_);
        gate_.wait(lock, [this] { return open_; });
    }
    // The flag changes under the mutex so that a handler between checking it and falling asleep
    // cannot miss the wake-up. Nothing closes the gate again, so later /slow requests pass too.
    void openGate() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        gate_.notify_all();
    }
    int waiting() const { return waiting_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable gate_;
    bool open_ = false;
    // Atomic because server threads raise it while the test thread polls it without the mutex.
    std::atomic<int> waiting_{0};
};

// Holds what one callback saw. It has no lock: the callback writes it on the draining thread, and
// a test reads it on that same thread or after joining it. Counting calls, rather than setting a
// flag, also reveals a callback that runs twice.
struct Outcome {
    int calls = 0;
    bool succeeded = false;
    long code = 0;
    std::string body;
    std::string error;
    std::string tag;
    void* userData = nullptr;
    HttpClient* client = nullptr;
    std::thread::id thread;
};

// The callback keeps the bare Outcome pointer, so the Outcome must stay alive for as long as the
// callback could still run. Text is copied into its strings, which lets the assertions look at it
// after the response is gone.
HttpRequest makeRequest(HttpRequest::Type type, const std::string& url, Outcome* outcome) {
    HttpRequest request;
    request.setRequestType(type);
    request.setUrl(url);
    request.setResponseCallback([outcome](HttpClient* client, HttpResponse* response) {
        ++outcome->calls;
        outcome->succeeded = response->isSucceed();
        outcome->code = response->getResponseCode();
        outcome->body = response->getResponseData();
        outcome->error = response->getErrorBuffer();
        outcome->tag = response->getHttpRequest()->getTag();
        outcome->userData = response->getHttpRequest()->getUserData();
        outcome->client = client;
        outcome->thread = std::this_thread::get_id();
    });
    return request;
}

// Each poll drains on the calling thread, so the callback runs here, between two checks of the
// count. A drain also runs whatever else is queued, including callbacks of other requests. False
// means the time limit of waitFor passed without a call.
bool drainUntilCalled(const Outcome& outcome) {
    return waitFor([&outcome] {
        MainThreadQueue::drain();
        return outcome.calls > 0;
    });
}

std::string lowered(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 may have.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A port on which nothing listens: bound once by us, then released.
int closedPort() {
    // The zeroed address asks for port 0, which makes the system pick a free one, and getsockname
    // then tells which. If a step fails the result stays 0, so callers have to check for a
    // positive port.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Throws out tasks an earlier test may have left, which would otherwise run during this
        // test's first drain.
        MainThreadQueue::drain();
        // Joins method, probe header and body with bars, so one string comparison covers all
        // three: a POST with header value 7 and body "x" comes back as "POST|7|x".
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + "|" + req.get_header_value("X-Probe") + "|" + req.body,
                            "application/octet-stream");
        };
        server_.http().Get("/echo", echo);
        server_.http().Post("/echo", echo);
        server_.http().Put("/echo", echo);
        server_.http().Delete("/echo", echo);
        server_.http().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        server_.http().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server_.waitAtGate();
            res.set_content("slow", "text/plain");
        });
        server_.http().Get("/fast", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("fast", "text/plain");
        });
        ASSERT_TRUE(server_.start());
    }

    void TearDown() override {
        // The client goes first so that it can queue nothing more. The drain then empties the
        // queue for the next test.
        HttpClient::destroyInstance();
        MainThreadQueue::drain();
    }

    LoopbackServer server_;
};

TEST_F(HttpClientTest, MethodsCarryHeadersAndBinaryBodiesIntact) {
    // This is 2 zero bytes, the 256 values from 0 to 255 and 3 more zeros, 261 bytes in all. Both
    // ends are zeros, so a body cut at a zero or trimmed at the end cannot match.
    const std::string binary = platform_test::allByteValues();
    // The Put strings carry explicit lengths because a plain literal would end at its zero byte:
    // "PUT|7|" is 6 characters and the body 3, which makes 9.
    struct Case {
        HttpRequest::Type type;
        std::string body;
        std::string expected;
    } cases[] = {
        {HttpRequest::Type::Get, "", "GET|7|"},
        {HttpRequest::Type::Post, binary, "POST|7|" + binary},
        {HttpRequest::Type::Post, "", "POST|7|"},
        {HttpRequest::Type::Put, std::string("a\0b", 3), std::string("PUT|7|a\0b", 9)},
        {HttpRequest::Type::Delete, "", "DELETE|7|"},
    };
    // Only the address matters: it must come back unchanged as the user data.
    int marker = 0;
    for (const Case& c : cases) {
        const std::string method = HttpRequest::methodName(c.type);
        SCOPED_TRACE(method + " with " + std::to_string(c.body.size()) + " bytes");
        Outcome outcome;
        HttpRequest request = makeRequest(c.type, server_.url("/echo"), &outcome);
        request.setHeaders({"X-Probe: 7"});
        request.setRequestData(c.body.data(), c.body.size());
        request.setTag("42");
        request.setUserData(&marker);
        HttpClient::getInstance()->send(request);

        ASSERT_TRUE(drainUntilCalled(outcome));
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.succeeded) << outcome.error;
        EXPECT_EQ(outcome.code, 200);
        EXPECT_EQ(outcome.body, c.expected);
        EXPECT_EQ(outcome.tag, "42");
        EXPECT_EQ(outcome.userData, &marker);
        EXPECT_EQ(outcome.client, HttpClient::getInstance());
    }
}

TEST_F(HttpClientTest, CallbackWaitsForTheDrainAndRunsOnTheDrainingThread) {
    Outcome outcome;
    HttpClient::getInstance()->send(makeRequest(HttpRequest::Type::Get, server_.url("/fast"), &outcome));

    // Waits without draining, so the answer is known to be queued when the next check finds that
    // no callback has run.
    ASSERT_TRUE(waitFor([] { return MainThreadQueue::pending() > 0; }));
    EXPECT_EQ(outcome.calls, 0);

    std::thread::id drainer;
    // A second thread drains so that the thread check means something: a callback tied to the
    // sending thread would record a different id.
    std::thread thread([&drainer] {
        drainer = std::this_thread::get_id();
        MainThreadQueue::drain();
    });
    // Joining also makes the Outcome and the id written by that thread visible here.
    thread.join();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.thread, drainer);
    EXPECT_EQ(outcome.body, "fast");
}

TEST_F(HttpClientTest, ErrorStatusesAreAnsweredTransfersWithTheirCode) {
    // No route is registered for /missing, so the 404 is the server's own answer. A null body
    // means its text is not checked.
    struct Case {
        const char* path;
        long code;
        const char* body;
    } cases[] = {{"/missing", 404, nullptr}, {"/fail", 500, "broken"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Outcome outcome;
        HttpClient::getInstance()->send(makeRequest(HttpRequest::Type::Get, server_.url(c.path), &outcome));
        ASSERT_TRUE(drainUntilCalled(outcome));
        // Success means that an answer arrived, whatever its status. Callers have to look at the
        // code to tell a 500 from a 200.
        EXPECT_TRUE(outcome.succeeded);
        EXPECT_EQ(outcome.code, c.code);
        if (c.body) {
            EXPECT_EQ(outcome.body, c.body);
        }
        EXPECT_TRUE(outcome.error.empty());
    }
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithAClearError) {
    const int port = closedPort();
    ASSERT_GT(port, 0);
    Outcome outcome;
    HttpClient::getInstance()->send(
        makeRequest(HttpRequest::Type::Post, "http://127.0.0.1:" + std::to_string(port) + "/x", &outcome));
    ASSERT_TRUE(drainUntilCalled(outcome));
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.code, HttpResponse::kNoResponse);
    // Compared in lower case and by one word only, so the exact wording of the message may change.
    EXPECT_NE(lowered(outcome.error).find("connect"), std::string::npos) << outcome.error;
    EXPECT_TRUE(outcome.body.empty());
}

TEST_F(HttpClientTest, RequestsThatCannotBeSentFailOnTheMainThread) {
    // Four cases have an address that cannot be used: a foreign scheme, no scheme, nothing at all,
    // and no host. The last has a good address but an invalid method value, so only the method can
    // be at fault.
    struct Case {
        std::string url;
        HttpRequest::Type type;
        const char* errorWord;
    } cases[] = {
        {"ftp://127.0.0.1/file", HttpRequest::Type::Get, "address"},
        {"127.0.0.1/echo", HttpRequest::Type::Get, "address"},
        {"", HttpRequest::Type::Post, "address"},
        {"http://", HttpRequest::Type::Get, "address"},
        {server_.url("/echo"), static_cast<HttpRequest::Type>(7), "method"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Outcome outcome;
        HttpClient::getInstance()->send(makeRequest(c.type, c.url, &outcome));
        // Even a request refused before any transfer does not call back from inside send(). The
        // failure goes through the queue like an answer, so callers meet one order of events.
        EXPECT_EQ(outcome.calls, 0);
        ASSERT_TRUE(drainUntilCalled(outcome));
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.code, HttpResponse::kNoResponse);
        EXPECT_NE(outcome.error.find(c.errorWord), std::string::npos) << outcome.error;
    }
}

TEST_F(HttpClientTest, SilentServerHitsTheReadTimeout) {
    HttpClient* client = HttpClient::getInstance();
    client->setTimeoutForConnect(0.5);
    // The gate stays shut for the whole test, so the connection succeeds but no answer comes, and
    // the half-second limit has to end the wait.
    client->setTimeoutForRead(0.5);
    Outcome outcome;
    client->send(makeRequest(HttpRequest::Type::Get, server_.url("/slow"), &outcome));
    ASSERT_TRUE(drainUntilCalled(outcome));
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.code, HttpResponse::kNoResponse);
    EXPECT_NE(lowered(outcome.error).find("timed out"), std::string::npos) << outcome.error;
}

TEST_F(HttpClientTest, AnswersInAnotherOrderReachTheirOwnCallbacks) {
    Outcome slow;
    Outcome fast;
    HttpRequest first = makeRequest(HttpRequest::Type::Get, server_.url("/slow"), &slow);
    first.setTag("0");
    HttpRequest second = makeRequest(HttpRequest::Type::Get, server_.url("/fast"), &fast);
    second.setTag("1");
    HttpClient::getInstance()->send(first);
    HttpClient::getInstance()->send(second);

    // The slow request was sent first and is held at the gate, so this passes only if requests do
    // not wait for each other. Each poll drains the whole queue, so the zero below shows that the
    // slow one is truly unanswered.
    ASSERT_TRUE(drainUntilCalled(fast));
    EXPECT_EQ(slow.calls, 0);
    server_.openGate();
    ASSERT_TRUE(drainUntilCalled(slow));

    EXPECT_EQ(fast.calls, 1);
    EXPECT_EQ(slow.calls, 1);
    EXPECT_EQ(fast.tag, "1");
    EXPECT_EQ(fast.body, "fast");
    EXPECT_EQ(slow.tag, "0");
    EXPECT_EQ(slow.body, "slow");
}

TEST_F(HttpClientTest, WaitingForAnswersEndsWhenTheLastOneIsQueuedOrTimeRunsOut) {
    HttpClient* client = HttpClient::getInstance();
    EXPECT_TRUE(client->waitForAnswers(std::chrono::milliseconds(0)));  // nothing out

    Outcome slow;
    Outcome fast;
    client->send(makeRequest(HttpRequest::Type::Get, server_.url("/slow"), &slow));
    client->send(makeRequest(HttpRequest::Type::Get, server_.url("/fast"), &fast));
    // Makes sure the slow request is held on the server before the short wait starts.
    ASSERT_TRUE(waitFor([this] { return server_.waiting() == 1; }));
    EXPECT_FALSE(client->waitForAnswers(std::chrono::milliseconds(50)));
    // The fast request has been answered though not drained: the count covers requests still out,
    // not callbacks still to run.
    EXPECT_EQ(client->getUnansweredCount(), 1);

    server_.openGate();
    ASSERT_TRUE(client->waitForAnswers(std::chrono::seconds(10)));
    EXPECT_EQ(client->getUnansweredCount(), 0);
    // Waiting runs no callback: the answers are in the queue for the next drain.
    EXPECT_EQ(slow.calls + fast.calls, 0);
    MainThreadQueue::drain();
    EXPECT_EQ(slow.body, "slow");
    EXPECT_EQ(fast.body, "fast");
}

TEST_F(HttpClientTest, DestroyAbandonsRequestsInFlightAndUndrainedAnswers) {
    Outcome hanging;
    Outcome answered;
    HttpClient::getInstance()->send(makeRequest(HttpRequest::Type::Get, server_.url("/slow"), &hanging));
    HttpClient::getInstance()->send(makeRequest(HttpRequest::Type::Get, server_.url("/fast"), &answered));
    // Sets up both states at once: one request held at the gate and one answer queued but not
    // drained.
    ASSERT_TRUE(waitFor([this] { return server_.waiting() == 1 && MainThreadQueue::pending() > 0; }));

    HttpClient::destroyInstance();
    // Drains with both Outcomes still in scope, so a callback that survived the client would show
    // up as a count.
    MainThreadQueue::drain();
    EXPECT_EQ(hanging.calls, 0);
    EXPECT_EQ(answered.calls, 0);

    // The next client starts clean and works.
    Outcome again;
    HttpClient::getInstance()->send(makeRequest(HttpRequest::Type::Get, server_.url("/fast"), &again));
    ASSERT_TRUE(drainUntilCalled(again));
    EXPECT_EQ(again.body, "fast");
    // The drains for the new client have not revived the old request either.
    EXPECT_EQ(hanging.calls, 0);
}

}  // namespace
