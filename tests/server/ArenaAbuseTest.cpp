// The arena server against clients that misbehave: slow and idle connections, oversized
// bodies, a second server on the port, forged results, guessed passwords and mass sign-ups.

#include "Network/Protocol/ArenaEnvelope.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"
#include "server/ArenaHttpServer.h"
#include "server/ArenaService.h"
#include "server/LogText.h"
#include "server/PasswordHasher.h"
#include "server/RateLimiter.h"
#include "server/ServerLog.h"
#include "server/SqliteArenaStorage.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// SetUp hands both keys to the service, while the helpers encode requests with the first and
// unscramble replies with the second, so the two sides agree only as long as both use these
// constants.
constexpr int kRequestKey = 0x2D;
constexpr int kResponseKey = 0x93;
using Clock = std::chrono::steady_clock;

// Brace lists such as {"0", "", 0} fill this by position, so the order of the fields matters. That
// particular value is what a player without an account sends when signing up.
struct Account {
    std::string uuid;
    std::string password;
    int32_t dbid = 0;
};

// A connected TCP socket from a chosen loopback address, closed on destruction.
class RawClient {
public:
    // The source address is bound before connecting, so that the server sees clients from
    // different loopback addresses and counts them apart. A failure at any step leaves fd_ at -1,
    // which connected() reports; the constructor never throws for it.
    RawClient(const char* from, int port, int receiveTimeoutMs = 2000) {
        // Close-on-exec keeps the descriptor out of the processes that cases start through popen
        // or system. An inherited copy would hold the connection open after this object closed its
        // own.
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        // The port stays 0 from the initialisation, so the kernel picks a free local port for each
        // client.
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(static_cast<uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
        // Milliseconds are split into whole seconds and the remaining microseconds: 2500 becomes 2
        // s and 500000 µs.
        timeval timeout{receiveTimeoutMs / 1000, (receiveTimeoutMs % 1000) * 1000};
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0 ||
            ::connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
            close();
        }
    }
    ~RawClient() { close(); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    // MSG_NOSIGNAL turns a write to a connection the server has closed into a false result;
    // without it SIGPIPE would end the whole test process. A partly sent text also counts as
    // failure.
    bool send(const std::string& bytes) {
        return fd_ >= 0 && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // What arrives until the server closes or the receive time-out passes, or, with
    // headOnly, until the end of the first head.
    std::string receive(bool headOnly = false) {
        // The whole text is searched after each read, because the blank line ending a head may be
        // split between two reads. With headOnly the result can still hold bytes after the head,
        // if they came in the same read.
        std::string all;
        char buffer[4096];
        while (!headOnly || all.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = fd_ >= 0 ? ::recv(fd_, buffer, sizeof buffer, 0) : -1;
            // End of stream (0) and a time-out or error (-1) both end the loop, and what has
            // arrived so far is returned. An unconnected client gives an empty string.
            if (n <= 0) break;
            all.append(buffer, static_cast<std::size_t>(n));
        }
        return all;
    }
    // True when the server has closed the connection (an orderly end of stream).
    bool closedByServer() {
        // Waits up to the receive time-out for one byte. Only a result of 0 counts as closed: a
        // time-out or a reset gives -1, and unread data gives 1 and loses that byte, so replies
        // have to be read before asking.
        char byte;
        return fd_ >= 0 && ::recv(fd_, &byte, 1, 0) == 0;
    }

private:
    // Can be called repeatedly: with fd_ back at -1, the destructor does not close a descriptor
    // number a second time, when it might already belong to another socket.
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

// Without a line end in the reply, find gives npos and the whole text comes back, so an empty
// reply compares as an empty status line.
std::string statusLine(const std::string& reply) {
    return reply.substr(0, reply.find("\r\n"));
}

// The fixture of these cases: a real server over a fresh file, with limits each case sets.
class ArenaAbuseTest : public ::testing::Test {
protected:
    // Only prepares the directory and the settings. Each case first changes service_ and http_ as
    // it needs and then calls serve(), which builds the server from them.
    void SetUp() override {
        // A writable array, since mkdtemp replaces the six X in place with the name it created.
        char pattern[] = "/tmp/marblewisp-abuse-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ServerLog::setQuiet(true);
        service_.passwordIterations = PasswordHasher::kMinIterations;
        service_.requestKey = kRequestKey;
        service_.responseKey = kResponseKey;
        // Port 0 lets the system choose a free port, so that runs side by side do not collide; the
        // cases ask server_->port() for the real one.
        http_.port = 0;
        http_.threads = 8;
    }

    // Takes things down in the reverse of the order in serve(), as the server was built on the
    // service and the service on the storage. server_ is null when a case ended before building
    // it. The directory goes last, once the database in it has been released.
    void TearDown() override {
        if (server_) server_->stop();
        server_.reset();
        arena_.reset();
        storage_.reset();
        ServerLog::setQuiet(false);
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    // Has to run after a case has set its limits and before the helpers call or timedCall, which
    // use arena_ and server_.
    void serve() {
        std::string error;
        storage_ = SqliteArenaStorage::open(dir_ + "/arena.db", 4, &error);
        ASSERT_TRUE(storage_) << error;
        arena_ = std::make_unique<ArenaService>(*storage_, service_);
        server_ = std::make_unique<ArenaHttpServer>(*arena_, http_);
        ASSERT_TRUE(server_->bind(&error)) << error;
        ASSERT_TRUE(server_->start());
    }

    ArenaService::Reply call(const std::string& path, const Account& account, const std::string& body,
                             const std::string& address = "10.0.0.1") {
        // Goes straight to the service without HTTP, so a case can name whatever client address it
        // likes and exercise the limits per address without sockets. Calls that name none share
        // the default address and therefore its limits.
        RequestEnvelope envelope{account.uuid, account.password, account.dbid, body};
        return arena_->handle(path, ArenaEnvelope::encode(envelope, kRequestKey), address);
    }

    Account registerPlayer(const std::string& address = "10.0.0.1") {
        ArenaService::Reply reply = call("register", {"0", "", 0}, MsgpackUtility::pack(RegisterRequest()), address);
        EXPECT_EQ(reply.status, 200);
        RegisterResponse response;
        // The same scramble function also undoes the scrambling, here with the response key; only
        // then is the body readable as msgpack.
        EXPECT_TRUE(MsgpackUtility::unpack(ArenaEnvelope::scramble(reply.body, kResponseKey), &response));
        return {response.uuid, response.password, response.dbid};
    }

    UserInfo offeredOpponent(const Account& account) {
        // The opponent in the reply is the server's current offer to this account. sendResult has
        // to return it unchanged for the result to count.
        ArenaService::Reply reply = call("get/battleinfo2", account, "");
        EXPECT_EQ(reply.status, 200);
        BattleInfoResponse2 info;
        EXPECT_TRUE(MsgpackUtility::unpack(ArenaEnvelope::scramble(reply.body, kResponseKey), &info));
        return info.opponent;
    }

    int sendResult(const Account& account, const UserInfo& opponent) {
        return call("send/battleresult", account, MsgpackUtility::pack(BattleResultRequest{opponent, true})).status;
    }

    // A legitimate call over HTTP from 127.0.0.1, with its time.
    int timedCall(double* seconds) {
        // A new client for each call means a new connection, so the measured time includes being
        // accepted beside all the connections a case holds open. The call is a sign-up because
        // that needs no account beforehand.
        httplib::Client client("127.0.0.1", server_->port());
        client.set_connection_timeout(3, 0);
        // Three seconds lies above the 2 s a case allows, so a reply that is somewhat late is
        // reported with its time instead of as a missing one.
        client.set_read_timeout(3, 0);
        RequestEnvelope envelope{"0", "", 0, MsgpackUtility::pack(RegisterRequest())};
        const auto start = Clock::now();
        auto result = client.Post("/register", ArenaEnvelope::encode(envelope, kRequestKey), "application/octet-stream");
        *seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // -1 stands for no HTTP reply at all, such as a failed connection or a time-out.
        return result ? result->status : -1;
    }

    std::string dir_;
    ArenaService::Config service_;
    ArenaHttpServer::Config http_;
    // Declared in the order they are built, so that even without TearDown the members would be
    // destroyed server first and storage last.
    std::unique_ptr<SqliteArenaStorage> storage_;
    std::unique_ptr<ArenaService> arena_;
    std::unique_ptr<ArenaHttpServer> server_;
};

TEST_F(ArenaAbuseTest, SlowAndIdleClientsStarveNobodyAndAreClosedByTheirDeadlines) {
    // Every attacking connection is held, not refused, so that only the event loops stand
    // between them and the legitimate call.
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    files.rlim_cur = files.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
    // Client and server ends live in this one process, so the 2000 + 100 + 100 connections below
    // take about 4400 descriptors, plus those the process needs otherwise.
    ASSERT_GE(files.rlim_cur, 5000u) << "the hard descriptor limit is too low for this case";
    // Both caps lie above the 2200 connections of this case, as all of them come in before any
    // deadline is tested.
    http_.maxConnections = 3000;
    http_.maxConnectionsPerAddress = 3000;
    http_.requestDeadlineMs = 2500;
    http_.idleTimeoutMs = 1000;
    serve();
    const int port = server_->port();

    std::vector<std::unique_ptr<RawClient>> idle, slowHeaders, slowBodies;
    for (int i = 0; i < 2000; ++i) idle.push_back(std::make_unique<RawClient>("127.0.0.2", port));
    for (int i = 0; i < 100; ++i) {
        slowHeaders.push_back(std::make_unique<RawClient>("127.0.0.3", port));
        // The blank line that ends the head is left out, so the server keeps waiting for more
        // headers.
        slowHeaders.back()->send("POST /get/battleinfo2 HTTP/1.1\r\nHost: arena\r\n");
        slowBodies.push_back(std::make_unique<RawClient>("127.0.0.4", port));
        // The head is complete, but only one of the 16000 announced bytes follows.
        slowBodies.back()->send("POST /get/battleinfo2 HTTP/1.1\r\nHost: arena\r\nContent-Length: 16000\r\n\r\nx");
    }
    for (auto* group : {&idle, &slowHeaders, &slowBodies})
        for (auto& client : *group) ASSERT_TRUE(client->connected());

    // Each round adds a header line or a single byte, so these connections keep showing activity
    // without ever finishing a request. The idle group stays silent throughout.
    for (int round = 0; round < 2; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (auto& client : slowHeaders) client->send("X-Slow: 1\r\n");
        for (auto& client : slowBodies) client->send("x");
        double seconds = 0;
        EXPECT_EQ(timedCall(&seconds), 200);
        EXPECT_LT(seconds, 2.0) << "round " << round;
    }

    // Past the deadline of a whole request the server has let go of all of them.
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    // The sleeps alone add up to 500 + 500 + 2000 = 3000 ms since the connections were opened,
    // beyond both the 1000 ms for idle ones and the 2500 ms for a whole request.
    for (auto* group : {&idle, &slowHeaders, &slowBodies}) {
        int closed = 0;
        for (auto& client : *group) closed += client->closedByServer() ? 1 : 0;
        EXPECT_EQ(closed, static_cast<int>(group->size()));
    }
    double seconds = 0;
    EXPECT_EQ(timedCall(&seconds), 200) << "healthy afterwards";
}

TEST_F(ArenaAbuseTest, ConnectionsPastTheCapOfAnAddressAreRefused) {
    http_.maxConnectionsPerAddress = 3;
    http_.idleTimeoutMs = 300;
    serve();
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<RawClient>("127.0.0.5", server_->port()));
    // Gives the server time to accept and count the three. The wait stays below the idle time-out
    // of 300 ms, or their places would be free again when the fourth arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    RawClient fourth("127.0.0.5", server_->port());
    // The kernel may complete the connection before the server looks at it, so a refusal shows as
    // an immediate end of stream and not as a failed connect.
    EXPECT_TRUE(fourth.closedByServer());
    double seconds = 0;
    EXPECT_EQ(timedCall(&seconds), 200) << "another address is served";

    // A kept-alive connection that goes quiet is closed after the idle time-out.
    RawClient keptAlive("127.0.0.6", server_->port());
    keptAlive.send("GET /cgi-bin/ntp HTTP/1.1\r\nHost: arena\r\n\r\n");
    // receive() reads until the server closes or 2 s pass without data. The bound of 1.5 s below
    // tells the two apart: a server that kept the connection open would take at least 2 s.
    const auto start = Clock::now();
    const std::string reply = keptAlive.receive();
    EXPECT_EQ(statusLine(reply), "HTTP/1.1 200 OK");
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.5);
}

TEST_F(ArenaAbuseTest, EveryOversizedOrMalformedBodyGetsItsStatusAtOnce) {
    serve();
    // Lacks the final blank line on purpose; each case appends its own headers and ends the head
    // itself.
    const std::string head = "POST /get/battleinfo2 HTTP/1.1\r\nHost: arena\r\n";
    const std::string chunk(4000, 'x');
    std::string chunks;
    // fa0 is 4000 in hexadecimal, the size of each chunk, so five make 20000 bytes. The closing
    // chunk of size 0 is missing: the server has to answer from the running total, not at the end
    // of the body.
    for (int i = 0; i < 5; ++i) chunks += "fa0\r\n" + chunk + "\r\n";
    struct Case {
        const char* name;
        std::string request;
        const char* status;
    };
    // In the cases expecting 413 the body is never completed, so a server that waited for the rest
    // before judging would miss the time bound.
    const Case cases[] = {
        {"huge length, no body", head + "Content-Length: 1000000000000\r\n\r\nab", "HTTP/1.1 413 Payload Too Large"},
        {"one huge chunk", head + "Transfer-Encoding: chunked\r\n\r\n4e20\r\nabc", "HTTP/1.1 413 Payload Too Large"},
        {"chunks adding up past the limit", head + "Transfer-Encoding: chunked\r\n\r\n" + chunks,
         "HTTP/1.1 413 Payload Too Large"},
        {"100-continue with a huge length", head + "Expect: 100-continue\r\nContent-Length: 1000000000000\r\n\r\n",
         "HTTP/1.1 413 Payload Too Large"},
        {"negative length", head + "Content-Length: -5\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"length that is not a number", head + "Content-Length: 12x\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"two different lengths", head + "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd",
         "HTTP/1.1 400 Bad Request"},
        {"100-continue that fits", head + "Expect: 100-continue\r\nContent-Length: 3\r\n\r\n",
         "HTTP/1.1 100 Continue"},
    };
    for (const Case& c : cases) {
        // Each case gets its own connection, so that a reply after which the server closes cannot
        // disturb the next case.
        RawClient client("127.0.0.1", server_->port());
        ASSERT_TRUE(client.send(c.request)) << c.name;
        const auto start = Clock::now();
        // Stops at the first head, because after 100 Continue the server waits for a body that
        // this loop never sends.
        std::string reply = client.receive(true);
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 2.0) << c.name;
        EXPECT_EQ(statusLine(reply), c.status) << c.name;
    }
    // The fitting body then arrives and is judged as an envelope.
    RawClient client("127.0.0.1", server_->port());
    // Connection: close lets receive() return as soon as the reply is complete, without waiting
    // for the idle time-out.
    client.send(head + "Expect: 100-continue\r\nContent-Length: 3\r\nConnection: close\r\n\r\n");
    client.send("abc");
    const std::string reply = client.receive();
    // Searched for anywhere in the text, since the interim 100 Continue may come before the final
    // status.
    EXPECT_NE(reply.find("HTTP/1.1 400 Bad Request"), std::string::npos) << reply;
}

TEST_F(ArenaAbuseTest, ASecondServerOnAPortInUseExitsWith1) {
#ifdef MARBLEWISP_SERVER_EXE
    serve();
    // The timeout command stops a second server that did manage to listen; it then exits with 124,
    // which fails the check for 1. Standard error is joined to standard output because popen
    // captures only the latter.
    const std::string command = std::string("timeout 10 '") + MARBLEWISP_SERVER_EXE + "' --port " +
                                std::to_string(server_->port()) + " --db '" + dir_ + "/second.db' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // The output is read to its end before pclose, so the process cannot block on a full pipe
    // while it is being waited for.
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("cannot listen on 127.0.0.1:" + std::to_string(server_->port())), std::string::npos)
        << output;
#else
    GTEST_SKIP() << "built without the server executable";
#endif
}

TEST_F(ArenaAbuseTest, AResultCountsOnlyForTheOfferAndOnlyOnceTheMatchCanBeOver) {
    service_.minMatchMs = 400;
    // An empty limit means no limit, so that the quick tries below are answered by the rules for
    // offers alone and none gets 429.
    service_.resultsPerAccount = {};
    serve();
    Account alice = registerPlayer();
    const UserInfo rival = offeredOpponent(alice);
    EXPECT_EQ(sendResult(alice, rival), 409) << "sooner than a match lasts";
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    UserInfo stale = rival;
    // Flipping one bit makes the opponent differ from the offer whatever the field held. It is
    // sent after the shortest match has passed, so its 409 can only come from the mismatch.
    stale.spare1 ^= 1;
    EXPECT_EQ(sendResult(alice, stale), 409) << "not the offered match";
    EXPECT_EQ(sendResult(alice, rival), 200) << "the early try did not use the offer up";
    EXPECT_EQ(sendResult(alice, rival), 409) << "counted once";
}

TEST_F(ArenaAbuseTest, OneAccountGainsOnlyAHandfulOfResultsInFiveSeconds) {
    // The limits as shipped: the shortest match and the results per account.
    serve();
    Account cheat = registerPlayer();
    int accepted = 0;
    int throttled = 0;
    // For five seconds the current offer is claimed every 5 ms or so, and a new one is fetched
    // only after a claim was accepted. Most tries are therefore early or throttled.
    const auto end = Clock::now() + std::chrono::seconds(5);
    UserInfo offer = offeredOpponent(cheat);
    while (Clock::now() < end) {
        ArenaService::Reply reply =
            call("send/battleresult", cheat, MsgpackUtility::pack(BattleResultRequest{offer, true}));
        if (reply.status == 200) {
            ++accepted;
            offer = offeredOpponent(cheat);
        }
        if (reply.status == 429) {
            ++throttled;
            EXPECT_GT(reply.retryAfterSeconds, 0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_LE(accepted, 2);
    EXPECT_GT(throttled, 0);

    // Without the shortest match, the limit per account alone holds.
    ArenaService::Config config = service_;
    config.minMatchMs = 0;
    // A second service over the same storage, so the account registered through the first one is
    // known to it as well.
    ArenaService quick(*storage_, config);
    // A different account from a different address, so that nothing the loop above used up counts
    // against it.
    Account other = registerPlayer("10.0.0.2");
    accepted = 0;
    for (int i = 0; i < 50; ++i) {
        RequestEnvelope envelope{other.uuid, other.password, other.dbid, ""};
        ArenaService::Reply info = quick.handle("get/battleinfo2", ArenaEnvelope::encode(envelope, kRequestKey), "10.0.0.2");
        BattleInfoResponse2 parsed;
        ASSERT_TRUE(MsgpackUtility::unpack(ArenaEnvelope::scramble(info.body, kResponseKey), &parsed));
        // The envelope keeps its credentials and only its body changes: empty to ask for the
        // offer, then the result for exactly that offer.
        envelope.body = MsgpackUtility::pack(BattleResultRequest{parsed.opponent, true});
        accepted += quick.handle("send/battleresult", ArenaEnvelope::encode(envelope, kRequestKey), "10.0.0.2").status == 200;
    }
    // The exact count requires all 50 rounds to finish before the limit has refilled by one.
    EXPECT_EQ(accepted, static_cast<int>(config.resultsPerAccount.burst));
}

TEST_F(ArenaAbuseTest, GuessedPasswordsAndMassSignUpsAreThrottled) {
    serve();
    Account alice = registerPlayer();
    ASSERT_EQ(call("get/battleinfo2", alice, "").status, 200);  // her credentials are now known
    Account guess = alice;
    guess.password = "wrong";

    // 200 guesses from one address: at most its burst gets an answer, the rest 429.
    int unauthorized = 0;
    int throttled = 0;
    for (int i = 0; i < 200; ++i) {
        // The account number changes with each guess, from dbid + 1 to dbid + 200, so the guesses
        // do not add up against one account and only the limit of the shared address can stop
        // them.
        ArenaService::Reply reply = call("get/battleinfo2", {alice.uuid, "wrong", alice.dbid + 1 + i}, "", "10.0.0.9");
        unauthorized += reply.status == 401;
        if (reply.status == 429) {
            ++throttled;
            EXPECT_GT(reply.retryAfterSeconds, 0);
        }
    }
    EXPECT_EQ(unauthorized, static_cast<int>(service_.failedLoginsPerAddress.burst));
    // Together with the line above, this shows that no guess got a status other than 401 or 429.
    EXPECT_EQ(throttled, 200 - unauthorized);

    // Guesses at one account from many addresses stop at the account's own limit, and its
    // owner, already known, still plays.
    unauthorized = 0;
    for (int i = 0; i < 30; ++i) {
        // Thirty addresses with one guess each keep every address far from its own limit, which
        // leaves the account's limit as the one that stops them.
        unauthorized += call("get/battleinfo2", guess, "", "10.1.0." + std::to_string(i)).status == 401;
    }
    EXPECT_EQ(unauthorized, static_cast<int>(service_.failedLoginsPerAccount.burst));
    EXPECT_EQ(call("get/battleinfo2", alice, "").status, 200);

    // Sign-ups: the burst of one address, then 429; another address is unaffected.
    int registered = 0;
    // This address has not been used before, so it starts with its full burst.
    for (int i = 0; i < 10; ++i) {
        registered += call("register", {"0", "", 0}, MsgpackUtility::pack(RegisterRequest()), "10.0.0.7").status == 200;
    }
    EXPECT_EQ(registered, static_cast<int>(service_.registrationsPerAddress.burst));
    EXPECT_EQ(call("register", {"0", "", 0}, MsgpackUtility::pack(RegisterRequest()), "10.0.0.8").status, 200);

    // Over HTTP the limit shows as 429 with Retry-After.
    httplib::Client client("127.0.0.1", server_->port());
    RequestEnvelope envelope{alice.uuid, "wrong", alice.dbid, ""};
    const std::string body = ArenaEnvelope::encode(envelope, kRequestKey);
    // These replies are ignored; they only make sure that the limit is used up before the one that
    // is checked.
    for (int i = 0; i < 30; ++i) client.Post("/get/battleinfo2", body, "application/octet-stream");
    auto last = client.Post("/get/battleinfo2", body, "application/octet-stream");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->status, 429);
    // atoi gives 0 for an empty text, so this also fails when the header is missing.
    EXPECT_GE(std::atoi(last->get_header_value("Retry-After").c_str()), 1);
}

TEST_F(ArenaAbuseTest, AWrongPasswordCostsTheSameWithOrWithoutAnAccount) {
    // Loose bounds: the difference this guards against was a factor of 180.
    service_.passwordIterations = 20000;
    // With the limits lifted, all 18 wrong logins below are answered with 401 after the password
    // work. A 429 among them would measure the limiter instead.
    service_.failedLoginsPerAccount = {};
    service_.failedLoginsPerAddress = {};
    service_.registrationsPerAddress = {};
    serve();
    Account alice = registerPlayer();
    auto medianSeconds = [this](const Account& account) {
        std::vector<double> samples;
        for (int i = 0; i < 9; ++i) {
            const auto start = Clock::now();
            EXPECT_EQ(call("get/battleinfo2", account, "").status, 401);
            samples.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
        std::sort(samples.begin(), samples.end());
        // Of nine sorted samples this is index 4, the middle one, so a few calls delayed by a busy
        // machine do not shift the result.
        return samples[samples.size() / 2];
    };
    const double existing = medianSeconds({alice.uuid, "wrong", alice.dbid});
    // The database is new and holds one account, so this number belongs to nobody.
    const double missing = medianSeconds({alice.uuid, "wrong", alice.dbid + 1000});
    // The two medians may differ by a factor of up to three: with 30 ms for the existing account,
    // the missing one has to take between 10 and 90 ms.
    EXPECT_GT(missing, existing / 3) << existing << " s against " << missing << " s";
    EXPECT_LT(missing, existing * 3) << existing << " s against " << missing << " s";
}

TEST_F(ArenaAbuseTest, TheDatabaseIsPrivateAndLoggedTextCannotForgeLines) {
    serve();
    // A sign-up writes to the database, so the write-ahead log and its shared-memory file exist
    // beside it while the storage is open.
    registerPlayer();
    for (const char* suffix : {"", "-wal", "-shm"}) {
        struct stat info{};
        ASSERT_EQ(::stat((dir_ + "/arena.db" + suffix).c_str(), &info), 0) << suffix;
        // The mask drops the file type bits and leaves the permissions, which have to be reading
        // and writing for the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix;
    }
    // A line break becomes the visible text \x0a, which keeps an entry on one line, and a
    // backslash is doubled so that escaped and literal text stay distinct. UTF-8 text passes
    // unchanged. The third case gives its length of 9 because it contains a zero byte, where a
    // plain literal would end.
    const std::pair<std::string, std::string> cases[] = {
        {"/get/battleinfo2", "/get/battleinfo2"},
        {"/x\n2024-01-01T00:00:00Z INFO POST /register 200", "/x\\x0a2024-01-01T00:00:00Z INFO POST /register 200"},
        {std::string("a\r\x1b[2J\x7f\0b", 9), "a\\x0d\\x1b[2J\\x7f\\x00b"},
        {"back\\slash", "back\\\\slash"},
        {"\xE5\x90\x8D", "\xE5\x90\x8D"},
    };
    for (const auto& c : cases) EXPECT_EQ(LogText::escape(c.first), c.second);
}

TEST(RateLimiter, RefillsToItsBurstAndTellsWhenToRetry) {
    // A burst of 3 with one more every 10 s. Hence 5 s from empty give 0.5, and 2.5 plus 60 s
    // would be 8.5 but stops at 3.
    const RateLimiter::Limit limit{3, 10};
    EXPECT_DOUBLE_EQ(RateLimiter::refilled(limit, 0, 5), 0.5);
    EXPECT_DOUBLE_EQ(RateLimiter::refilled(limit, 2.5, 60), 3);
    EXPECT_EQ(RateLimiter::secondsUntilOne(limit, 0.5), 5);
    // The missing 0.01 takes 0.1 s, which is rounded up to a whole second, so that a client told
    // to wait does not come back too soon.
    EXPECT_EQ(RateLimiter::secondsUntilOne(limit, 0.99), 1);

    RateLimiter limiter(limit, 2);
    // All times are computed from this one instant and passed in, so the case needs no sleeping
    // and does not depend on the speed of the machine.
    const auto now = RateLimiter::Clock::now();
    int retry = 0;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.take("a", now, &retry));
    EXPECT_FALSE(limiter.allows("a", now, &retry));
    EXPECT_FALSE(limiter.take("a", now, &retry));
    // All three are spent, so the next one is a full 10 s away.
    EXPECT_EQ(retry, 10);
    EXPECT_TRUE(limiter.take("a", now + std::chrono::seconds(10), &retry));
    // Past its key budget the limiter forgets only what has refilled; "a" stays throttled.
    EXPECT_TRUE(limiter.take("b", now, &retry));
    // The third key exceeds the budget of two. By now "b" has refilled from 2 to 3 and can be
    // dropped without loss, while "a" has just spent the one it regained.
    EXPECT_TRUE(limiter.take("c", now + std::chrono::seconds(10), &retry));
    // Had "a" been forgotten, it would have started again with a full burst and been allowed here.
    EXPECT_FALSE(limiter.allows("a", now + std::chrono::seconds(10), &retry));
    EXPECT_TRUE(RateLimiter(RateLimiter::Limit{}, 1).take("x", now, &retry)) << "no limit";
}

}  // namespace
