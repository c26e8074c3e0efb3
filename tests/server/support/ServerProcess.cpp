/*
 * Starts the server executable with port 0, so that the system picks a free port, and learns that
 * port from the child's stderr, which arrives through a pipe. The constructor blocks until the
 * port is known, the pipe ends or 20 seconds pass; port() stays 0 in the last two cases.
 */
#include "server/support/ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

ServerProcess::ServerProcess(const std::string& executable, const std::vector<std::string>& options) {
    std::vector<std::string> args = {executable, "--host", "127.0.0.1", "--port", "0"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // These pointers lead into args, which must not change before the execv.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(fds[1], STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // "... listening on http://127.0.0.1:PORT with ..."
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    char buffer[512];
    while (port_ == 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fds[0], POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) continue;
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        // A line may arrive in pieces, so the search covers the whole text so far.
        output_.append(buffer, static_cast<std::size_t>(n));
        const std::size_t at = output_.find("listening on http://127.0.0.1:");
        // The text searched for is 30 characters long, so the digits start right after it.
        if (at != std::string::npos) port_ = std::atoi(output_.c_str() + at + 30);
    }
    ::close(fds[0]);
}

ServerProcess::~ServerProcess() {
    // Without a child pid_ is -1, and kill would then signal every process it may reach.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}
