// The request layer against scripted loopback servers: numbering, routing, statuses, scrambling.

#include <chrono>
#include <string>
#include <vector>

#include "support/ArenaTestEnv.h"
#include "support/LoopbackStub.h"
#include "Network/Network.h"
#include "engine/base/Log.h"

namespace {

using namespace std::chrono_literals;

// Counters instead of flags, so that a callback running twice is noticed. The body stays empty
// unless the request succeeds.
struct Outcome {
    int successes = 0;
    int failures = 0;
    std::string body;
};

// The callbacks keep the raw pointer, so the Outcome has to live until the request is answered;
// tests wait for that before it leaves scope.
Network::Request requestTo(const std::string& url, Outcome* outcome, int type = Network::TYPE_POST) {
    Network::Request request;
    request.url = url;
    request.type = type;
    request.onSuccess = [outcome](const std::string& body) {
        ++outcome->successes;
        outcome->body = body;
    };
    request.onFailure = [outcome] { ++outcome->failures; };
    return request;
}

class NetworkTest : public ArenaTestEnv {
protected:
    Network* network() { return Network::getInstance(); }
    // Returns false when requests are still open at the deadline, so callers assert it before
    // reading an Outcome.
    bool settled() {
        return pumpUntil([this] { return network()->getPendingCount() == 0; });
    }
};

// Holds two requests open and answers the later one first, which only works if replies are matched
// by number and not by order.
TEST_F(NetworkTest, RepliesOutOfOrderReachTheirOwnCallbacks) {
    LoopbackStub stub(LoopbackStub::Mode::Hold);
    ASSERT_TRUE(stub.listening());
    // Numbers continue from earlier tests, so the expectations are offsets from this one: A gets
    // first, B first + 1, and C, sent from B's callback, first + 2.
    const int first = network()->getNextId();
    Outcome a, b, c;
    network()->connect(requestTo(stub.baseUrl() + "/a", &a), "A");
    Network::Request second = requestTo(stub.baseUrl() + "/b", &b);
    // The entry is still pending while its callback runs, and a request sent from there gets a new number.
    second.onSuccess = [&](const std::string& body) {
        ++b.successes;
        b.body = body;
        EXPECT_TRUE(network()->isPending(first + 1));
        network()->connect(requestTo(stub.baseUrl() + "/c", &c), "C");
        EXPECT_EQ(network()->getNextId(), first + 3);
    };
    network()->connect(second, "B");
    EXPECT_EQ(network()->getNextId(), first + 2);
    ASSERT_TRUE(stub.waitForRequests(2, 10s));

    const std::vector<LoopbackStub::Exchange> held = stub.received();
    // The two requests may arrive in either order, so B is found by its path; with just two
    // entries, 1 - indexOfB is then A.
    const size_t indexOfB = held[0].target == "/b" ? 0 : 1;
    ASSERT_TRUE(stub.answerHeld(indexOfB, {200, "reply-b"}));
    ASSERT_TRUE(pumpUntil([&] { return b.successes == 1; }));
    EXPECT_EQ(b.body, "reply-b");
    EXPECT_EQ(a.successes + a.failures, 0);
    EXPECT_TRUE(network()->isPending(first));
    // The entry that was pending during its own callback is gone once the callback has returned.
    EXPECT_FALSE(network()->isPending(first + 1));

    ASSERT_TRUE(stub.answerHeld(1 - indexOfB, {200, "reply-a"}));
    ASSERT_TRUE(stub.waitForRequests(3, 10s));
    ASSERT_TRUE(stub.answerHeld(2, {200, "reply-c"}));
    ASSERT_TRUE(settled());
    EXPECT_EQ(a.body, "reply-a");
    EXPECT_EQ(c.body, "reply-c");
    EXPECT_EQ(a.successes + b.successes + c.successes, 3);
    EXPECT_EQ(a.failures + b.failures + c.failures, 0);
}

// Status 200 with a complete body leads to onSuccess and unscrambling; another status or a short
// body leads to onFailure, which gets no text, so "missing" from the 404 does not appear.
TEST_F(NetworkTest, StatusAndScramblingDecideWhatTheCallbacksSee) {
    // The length is given explicitly because the string would otherwise end at its first zero
    // byte.
    const std::string withZeros("a\0b\0\0c", 6);
    struct Case {
        const char* name;
        LoopbackStub::Reply reply;
        int responseKey;
        bool withCallbacks;
        int successes, failures;
        std::string body;
    };
    // Key 0 leaves the body as it is. With 0x1234 the low byte 0x34 is XORed onto each byte: 'a'
    // (0x61) becomes 0x55, a zero becomes 0x34 and 'c' (0x63) becomes 0x57, so zeros inside the
    // body do not end it.
    const Case cases[] = {
        {"200 unscrambled", {200, withZeros, -1}, 0, true, 1, 0, withZeros},
        {"200 scrambled by the low byte",
         {200, withZeros, -1},
         0x1234,
         true,
         1,
         0,
         std::string("\x55\x34\x56\x34\x34\x57", 6)},
        {"404", {404, "missing", -1}, 0, true, 0, 1, ""},
        {"401", {401, "", -1}, 0, true, 0, 1, ""},
        {"body cut short", {200, "abc", 100}, 0, true, 0, 1, ""},
        {"no callbacks", {200, "ignored", -1}, 0, false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackStub stub(LoopbackStub::Mode::Answer,
                          [&c](const LoopbackStub::Exchange&) { return c.reply; });
        Outcome outcome;
        Network::Request request = requestTo(stub.baseUrl() + "/x", &outcome);
        request.responseKey = c.responseKey;
        // The request must still be sent and leave the pending list without callbacks to call;
        // settled() below checks that.
        if (!c.withCallbacks) request.onSuccess = nullptr, request.onFailure = nullptr;
        network()->connect(request, "body");
        ASSERT_TRUE(settled());
        EXPECT_EQ(outcome.successes, c.successes);
        EXPECT_EQ(outcome.failures, c.failures);
        EXPECT_EQ(outcome.body, c.body);
    }
}

TEST_F(NetworkTest, MethodDecidesWhereTheBodyGoes) {
    struct Case {
        const char* name;
        int type;
        std::string body;
        std::string method, target, sentBody;
    };
    // The POST body starts with a zero byte and so needs its length of 3. For GET the body moves
    // into the target and the request itself carries none.
    const Case cases[] = {
        {"POST carries binary bytes", Network::TYPE_POST, std::string("\x00\x91\x01", 3), "POST", "/p",
         std::string("\x00\x91\x01", 3)},
        {"POST with an empty body", Network::TYPE_POST, "", "POST", "/p", ""},
        {"GET appends the body as the query", Network::TYPE_GET, "a=1", "GET", "/p?a=1", ""},
        {"GET without a body adds no ?", Network::TYPE_GET, "", "GET", "/p", ""},
    };
    LoopbackStub stub(LoopbackStub::Mode::Answer,
                      [](const LoopbackStub::Exchange&) { return LoopbackStub::Reply{}; });
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome;
        network()->connect(requestTo(stub.baseUrl() + "/p", &outcome, c.type), c.body);
        ASSERT_TRUE(settled());
        EXPECT_EQ(outcome.successes, 1);
        // One stub serves the rows in turn, and seen grows with them, so a request sent twice or
        // not at all stops the test.
        ASSERT_EQ(stub.received().size(), ++seen);
        const LoopbackStub::Exchange sent = stub.received().back();
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.target, c.target);
        EXPECT_EQ(sent.body, c.sentBody);
    }
}

TEST_F(NetworkTest, NumberingStartsAgainAfterRequest50000IsAnswered) {
    // Requests that fail before reaching the network advance the numbers quickly.
    const engine::Log::Sink previous = engine::Log::setSink([](engine::Log::Level, const std::string&) {});
    // Numbers carry over from earlier tests; had they already passed the last one, the loop would
    // not run and /last would get a different number.
    ASSERT_LE(network()->getNextId(), Network::kLastRequestNumber);
    Outcome refused;
    // Stops when the last number is the next to be given out, so that /last receives it.
    while (network()->getNextId() < Network::kLastRequestNumber) {
        network()->connect(requestTo("unsupported://nowhere", &refused), "");
        // Settling at multiples of 1000 keeps the list of unanswered requests short.
        if (network()->getNextId() % 1000 == 0) {
            ASSERT_TRUE(settled());
        }
    }
    ASSERT_TRUE(settled());
    engine::Log::setSink(previous);
    EXPECT_EQ(refused.successes, 0);

    LoopbackStub stub(LoopbackStub::Mode::Hold);
    Outcome last, after;
    network()->connect(requestTo(stub.baseUrl() + "/last", &last), "");
    EXPECT_TRUE(network()->isPending(Network::kLastRequestNumber));
    // Numbers go on until request 50000 has been answered.
    network()->connect(requestTo(stub.baseUrl() + "/after", &after), "");
    EXPECT_TRUE(network()->isPending(Network::kLastRequestNumber + 1));
    ASSERT_TRUE(stub.waitForRequests(2, 10s));
    const size_t indexOfLast = stub.received()[0].target == "/last" ? 0 : 1;
    ASSERT_TRUE(stub.answerHeld(indexOfLast, {200, "ok"}));
    ASSERT_TRUE(pumpUntil([&] { return last.successes == 1; }));
    // The answer to the last number sets the counter to 0 even though the request numbered one
    // above it is still pending.
    EXPECT_EQ(network()->getNextId(), 0);
    ASSERT_TRUE(stub.answerHeld(1 - indexOfLast, {200, "ok"}));
    ASSERT_TRUE(settled());
    EXPECT_EQ(after.successes, 1);
    // The answer to that higher number must not move the counter again.
    EXPECT_EQ(network()->getNextId(), 0);
}

TEST_F(NetworkTest, ServerThatNeverAnswersEndsInFailureWithinTheTimeOut) {
    LoopbackStub stub(LoopbackStub::Mode::Hold);
    // Shortens the wait for this test; the base TearDown restores the default.
    network()->setReadTimeout(0.5);
    Outcome outcome;
    const auto sent = std::chrono::steady_clock::now();
    network()->connect(requestTo(stub.baseUrl() + "/hang", &outcome), "x");
    // Well below the engine's own limit (5 s + 15 s), so it is our time-out that ended it.
    const auto limit = std::chrono::duration<double>(Network::kConnectTimeoutSeconds + 0.5 + 4.0);
    ASSERT_TRUE(pumpUntil([&] { return outcome.failures == 1; },
                          std::chrono::duration_cast<std::chrono::milliseconds>(limit)));
    EXPECT_EQ(outcome.successes, 0);
    // One request seen means that the time-out did not cause a second attempt.
    EXPECT_EQ(stub.received().size(), 1u);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, limit);
    EXPECT_EQ(network()->getPendingCount(), 0u);
}

}  // namespace
