/*
 * Runs the server executable as a child with its stderr on a pipe, and learns its state from the
 * log lines that arrive there. A reader thread cuts the stream into lines, takes the port from the
 * listening line and collects the access entries. The constructor and waitForRequests() sleep on
 * changed_ until that thread has news, and the thread writes port_, requests_ and logClosed_ under
 * mutex_. The child has to stop before the reader can be joined, because the reader ends only when
 * the pipe does.
 */
#include "support/ArenaServerProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr auto kStartDeadline = std::chrono::seconds(20);
constexpr auto kStopDeadline = std::chrono::seconds(10);
constexpr const char* kListening = "listening on ";

// "<stamp> INFO POST /register 200 in=.. out=.." -> "POST /register 200"; empty for other lines.
std::string accessEntry(const std::string& line) {
    const size_t info = line.find(" INFO ");
    if (info == std::string::npos) return {};
    // The 6 is the length of " INFO ", so message begins at the HTTP method.
    const std::string message = line.substr(info + 6);
    if (message.rfind("POST ", 0) != 0 && message.rfind("GET ", 0) != 0) return {};
    const size_t sizes = message.find(" in=");
    return sizes == std::string::npos ? std::string() : message.substr(0, sizes);
}

// The port of "... listening on http://127.0.0.1:PORT with ...", or 0.
int listeningPort(const std::string& line) {
    const size_t at = line.find(kListening);
    if (at == std::string::npos) return 0;
    const size_t scheme = line.find("://", at);
    if (scheme == std::string::npos) return 0;
    const size_t colon = line.find(':', scheme + 3);
    if (colon == std::string::npos) return 0;
    return std::atoi(line.c_str() + colon + 1);
}

}  // namespace

ArenaServerProcess::ArenaServerProcess(const std::string& executable, const std::string& databasePath) {
    int pipeFds[2];
    // O_CLOEXEC keeps both pipe ends out of the server; the copy dup2 puts on stderr has no such
    // flag and is the one write end it keeps.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        error_ = "cannot create a pipe";
        return;
    }
    // Built before fork: the child may only make async-signal-safe calls.
    // The client's tests report a match at once, sooner than a real one can end.
    std::vector<std::string> args = {executable, "--host",     "127.0.0.1", "--port", "0",
                                     "--db",     databasePath, "--threads", "16",     "--access-log",
                                     "--no-limits"};
    // The pointers lead into the strings of args, which must stay unchanged until execv.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();

    pid_ = ::fork();
    if (pid_ < 0) {
        error_ = "cannot fork";
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return;
    }
    if (pid_ == 0) {
        // A crashed test must not leave the server running.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died between fork and prctl, no signal will come; a changed parent pid is
        // the only sign of it.
        if (::getppid() != parent) ::_exit(127);
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent's own write end is closed by now. Left open, it would keep read() from reporting
    // the end of the log, and the join in the destructor would never return.
    reader_ = std::thread([this, fd = pipeFds[0]] { readLog(fd); });

    std::unique_lock<std::mutex> lock(mutex_);
    // When execv fails the child exits, the pipe closes and logClosed_ ends this wait long before
    // the 20 seconds are up.
    if (!changed_.wait_for(lock, kStartDeadline, [this] { return port_ > 0 || logClosed_; })) {
        error_ = "the server did not report its port in time";
    } else if (port_ <= 0) {
        error_ = "the server exited before listening";
    }
}

ArenaServerProcess::~ArenaServerProcess() {
    stop();
    if (reader_.joinable()) reader_.join();
}

void ArenaServerProcess::stop() {
    // Covers a fork that failed as well as a child already reaped.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopDeadline;
    int status = 0;
    // WNOHANG gives 0 while the child still runs; its pid or an error ends the loop.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A reaped pid can be given to another process, so it must not be signalled again.
    pid_ = -1;
}

std::string ArenaServerProcess::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> ArenaServerProcess::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

bool ArenaServerProcess::waitForRequests(std::size_t count, std::chrono::milliseconds deadline) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, deadline, [this, count] { return requests_.size() >= count; });
}

void ArenaServerProcess::readLog(int fd) {
    // Holds the unfinished end of a line between reads, since one read may stop anywhere in a
    // line.
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            std::lock_guard<std::mutex> lock(mutex_);
            // The first port found stays; later lines are no longer searched for one.
            if (port_ == 0) port_ = listeningPort(line);
            const std::string entry = accessEntry(line);
            if (!entry.empty()) requests_.push_back(entry);
            changed_.notify_all();
        }
    }
    ::close(fd);
    std::lock_guard<std::mutex> lock(mutex_);
    logClosed_ = true;
    changed_.notify_all();
}
