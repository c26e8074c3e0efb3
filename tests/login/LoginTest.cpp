// The login of a start or a return to the foreground: the time check against a real loopback
// time service, and the login day it records.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>

#include "Common/NtpChecker.h"
#include "Database/CoreDatabase.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Work/WorkCommon.h"
#include "engine/platform/Clock.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MainThreadQueue.h"
#include "support/GameDataFixture.h"

namespace {

constexpr const char* kPath = "/cgi-bin/ntp";

// The time service on a free loopback port; each test sets what it answers.
class TimeService {
public:
    // The port is bound before the thread starts, so url() is right as soon as the object exists.
    // The constructor then waits, for up to 10 seconds, until the server is really running. If
    // binding fails, no thread is started and running() stays false, which the fixture asserts.
    TimeService() {
        server_.Get(kPath, [this](const httplib::Request&, httplib::Response& res) {
            // Requests are handled on the server's threads while the test sets answers and reads
            // the count on its own, so all three go through this mutex.
            std::lock_guard<std::mutex> lock(mutex_);
            ++hits_;
            res.status = status_;
            res.set_content(body_, "text/html");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (port_ > 0 && !server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TimeService() {
        // No thread exists if binding failed. Otherwise stop() must come before join(), since the
        // thread sits in listen_after_bind() until then, and both must be done before the members
        // that the handler uses are destroyed.
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }
    bool running() const { return port_ > 0 && server_.is_running(); }
    std::string url(const std::string& path = kPath) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Status and body change under one lock, so a request cannot receive the new status with the
    // old body.
    void answer(int status, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        status_ = status;
        body_ = body;
    }
    int hits() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    int status_ = 200;
    std::string body_;
    int hits_ = 0;
};

// A loopback port that is bound but never listens: connecting to it is refused.
class RefusingPort {
public:
    // Binding with port 0, as the zeroed address has it, lets the system choose a free port, which
    // getsockname then reads back. If a step fails, port_ stays 0 and ready() is false. The socket
    // stays open for the object's lifetime so that nothing else can take the port and start
    // answering.
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + kPath; }
    bool ready() const { return port_ > 0; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Seconds since 1970 of a local wall-clock time in the zone in force.
int64_t localTime(int year, int month, int day, int hour) {
    tm t{};
    // tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    // A negative value leaves it to mktime to find out whether summer time applies on that date.
    t.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&t));
}

// Builds the page the service answers with. The fraction after the seconds matters: one of the
// failure cases below leaves it out and is refused.
std::string reply(int64_t secondsSince1900) {
    return "<HTML><HEAD><TITLE>ntp</TITLE></HEAD><BODY>" + std::to_string(secondsSince1900) +
           ".123456</BODY></HTML>";
}

// Runs WorkCommon::login() against the loopback service with a clock the test sets. The time zone,
// the service URL and the clock source are all process-wide, so TearDown puts each one back. In a
// test, now_ and the service's answer have to be set before the login is sent.
class LoginTest : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        const char* tz = std::getenv("TZ");
        // Kept apart from the value so that an unset variable can be told from an empty one when
        // it is restored. The value is copied because setenv may invalidate the pointer from
        // getenv.
        hadTz_ = tz != nullptr;
        if (tz) savedTz_ = tz;
        // POSIX zone strings count westward, so JST-9 means nine hours ahead of UTC.
        useZone("JST-9");
        ASSERT_TRUE(service_.running());
        NtpChecker::setServiceUrl(service_.url());
        // The lambda reads now_ on every call, so assigning to now_ moves the device clock at
        // once.
        engine::Clock::setSource([this] { return now_; });
    }
    void TearDown() override {
        // The client goes first and the queue is drained next, so completions already posted run
        // while the clock source, the URL and the game data are still in place. The clock source
        // captures this fixture and must be gone before it is destroyed.
        engine::HttpClient::destroyInstance();
        engine::MainThreadQueue::drain();
        engine::Clock::setSource(nullptr);
        NtpChecker::setServiceUrl(NtpChecker::kDefaultServiceUrl);
        if (hadTz_) {
            setenv("TZ", savedTz_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        GameDataFixture::TearDown();
    }

    static void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value for the local time conversions that follow.
        tzset();
    }
    // The user as stored: last login a day before `now_`, five login days, no bonus armed.
    void storeEarlierLogin(int64_t loginTime) {
        execUser("UPDATE i_user SET login_count = 5, login_bonus = 0, login_time = " +
                 std::to_string(loginTime));
        // The update went straight to the database, so the managers are dropped to keep user()
        // from showing the old record.
        deleteManagers();
    }
    // Every login sends one request whose completion is the only task the HTTP client posts.
    static bool runOneCompletion() {
        // Waits for the HTTP client to post its completion, then runs it on the test's own thread,
        // so the login result is in place when this returns. After 20 seconds it gives up with
        // false instead of hanging.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (engine::MainThreadQueue::pending() == 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        engine::MainThreadQueue::drain();
        return true;
    }
    bool loginAndWait() {
        WorkCommon::login();
        return runOneCompletion();
    }
    static const IData::UserTable& user() { return *IDataTableUserManager::getInstance()->getUser(); }
    // Reads the database directly, next to user(), to show that a login was saved and not only
    // changed in memory.
    static int storedInt(const char* column) {
        return queryInt(std::string("SELECT ") + column + " FROM i_user", CoreDatabase::IDATA);
    }

    TimeService service_;
    int64_t now_ = 0;

private:
    bool hadTz_ = false;
    std::string savedTz_;
};

// The clocks agree when they differ by less than 600 seconds in either direction: 599 is accepted,
// 600 is not. The zones show that the comparison does not depend on local time. An accepted login
// moves the count from 5 to 6 and arms the bonus; a refused one leaves the stored user as it was.
TEST_F(LoginTest, ALoginIsRecordedOnlyWhenTheDeviceClockAgreesWithTheService) {
    struct Case {
        const char* name;
        const char* zone;
        int64_t serviceAhead;  // seconds the service is ahead of the device
        bool recorded;
    };
    const Case cases[] = {
        {"UTC+9, clocks equal", "JST-9", 0, true},
        {"UTC+9, service 599 s ahead", "JST-9", 599, true},
        {"UTC+9, service 600 s ahead", "JST-9", 600, false},
        {"UTC+9, service 600 s behind", "JST-9", -600, false},
        {"UTC, clocks equal", "UTC0", 0, true},
        {"UTC-5, service 599 s behind", "EST5", -599, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useZone(c.zone);
        // Converted in the zone in force, so useZone has to come first.
        now_ = localTime(2024, 3, 10, 12);
        const int64_t before = now_ - 24 * 3600;
        storeEarlierLogin(before);
        // The service counts from 1900 and the device from 1970, hence the added constant. With
        // serviceAhead at 0, both name the same instant.
        service_.answer(200, reply(now_ + NtpChecker::kSecondsFrom1900To1970 + c.serviceAhead));

        ASSERT_TRUE(loginAndWait());
        EXPECT_EQ(user().login_time, c.recorded ? now_ : before);
        EXPECT_EQ(user().login_count, c.recorded ? 6 : 5);
        EXPECT_EQ(user().login_bonus, c.recorded ? 1 : 0);
        EXPECT_EQ(storedInt("login_time"), c.recorded ? now_ : before);
        EXPECT_EQ(storedInt("login_count"), c.recorded ? 6 : 5);
    }
}

TEST_F(LoginTest, TheCheckIsOneGetWithAFiveSecondConnectTimeout) {
    now_ = localTime(2024, 3, 10, 12);
    // An extra element in front of the page makes the HTML the second one at the top level, and
    // the time must still be found in it.
    service_.answer(200, "<META/>" + reply(now_ + NtpChecker::kSecondsFrom1900To1970));
    storeEarlierLogin(now_ - 24 * 3600);
    ASSERT_TRUE(loginAndWait());
    EXPECT_EQ(service_.hits(), 1);
    EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForConnect(), NtpChecker::kConnectTimeoutSeconds);
    EXPECT_EQ(user().login_time, now_) << "the second top-level element decided";
}

// Most of these cases send a time that agrees, so the refusal can come only from the status, the
// path, the connection or the format, not from the clocks.
TEST_F(LoginTest, AFailedExchangeRecordsNothing) {
    now_ = localTime(2024, 3, 10, 12);
    const int64_t before = now_ - 24 * 3600;
    const std::string agreeing = reply(now_ + NtpChecker::kSecondsFrom1900To1970);
    // Kept for the whole test, so its port stays taken until the refused case has run.
    RefusingPort refusing;
    ASSERT_TRUE(refusing.ready());
    struct Case {
        const char* name;
        std::string url;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"status 404 with an agreeing body", service_.url(), 404, agreeing},
        {"an unknown path", service_.url("/cgi-bin/none"), 200, agreeing},
        {"connection refused", refusing.url(), 200, agreeing},
        {"seconds without a fraction", service_.url(), 200,
         "<HTML><BODY>" + std::to_string(now_ + NtpChecker::kSecondsFrom1900To1970) + "</BODY></HTML>"},
        {"not a document", service_.url(), 200, "<HTML><BODY>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored afresh for each case, so every one starts from a count of 5 and cannot hide
        // behind an earlier result.
        storeEarlierLogin(before);
        NtpChecker::setServiceUrl(c.url);
        service_.answer(c.status, c.body);
        ASSERT_TRUE(loginAndWait());
        EXPECT_EQ(user().login_time, before);
        EXPECT_EQ(user().login_count, 5);
        EXPECT_EQ(storedInt("login_time"), before);
        EXPECT_EQ(storedInt("login_count"), 5);
    }
}

// The user is stored only once, and each step builds on the login of the step before it. Days are
// compared in local time: at UTC+9, local midnight is 15:00 UTC of the day before, and 09:00 is
// midnight UTC. The last step compares 11 March 2024 with 12 March 2025, both the 71st day of
// their year because 2024 is a leap year, so the year has to count too.
TEST_F(LoginTest, ReturnsOnOneLocalDayCountOneLoginDay) {
    storeEarlierLogin(localTime(2024, 3, 9, 20));
    const struct {
        int64_t at;
        int count;
    } steps[] = {
        {localTime(2024, 3, 10, 0), 6},   // just past local midnight: a new day
        {localTime(2024, 3, 10, 9), 6},   // the UTC date changes here, the local one does not
        {localTime(2024, 3, 10, 23), 6},  // late the same day
        {localTime(2024, 3, 11, 7), 7},   // the next morning
        {localTime(2025, 3, 12, 7), 8},   // the same day of the year, a year later
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        now_ = s.at;
        service_.answer(200, reply(now_ + NtpChecker::kSecondsFrom1900To1970));
        ASSERT_TRUE(loginAndWait());
        EXPECT_EQ(user().login_time, now_);
        EXPECT_EQ(user().login_count, s.count);
    }
}

// Starts a second check before the first has been answered. Both requests complete, but the later
// callback replaces the earlier one, so it runs twice and the first not at all.
TEST_F(LoginTest, OverlappingChecksAnswerTheLatestCallback) {
    now_ = localTime(2024, 3, 10, 12);
    service_.answer(200, reply(now_ + NtpChecker::kSecondsFrom1900To1970));
    int first = 0;
    int second = 0;
    NtpChecker* checker = NtpChecker::getInstance();
    ASSERT_NE(checker, nullptr);
    // Agreement adds 1 and disagreement 100, so a sum of 2 can only mean two agreeing answers.
    EXPECT_TRUE(checker->check([&](bool agreed) { first += agreed ? 1 : 100; }));
    EXPECT_TRUE(checker->check([&](bool agreed) { second += agreed ? 1 : 100; }));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (second < 2 && std::chrono::steady_clock::now() < deadline) {
        // The callbacks run inside drain() on this thread, so the two counters need no lock.
        engine::MainThreadQueue::drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

}  // namespace
