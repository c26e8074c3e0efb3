#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

// The real marblewisp-server as a child process on a free loopback port, with its own database
// file, its access log read line by line. Stopped (SIGTERM, then waited for) on destruction.
class ArenaServerProcess {
public:
    // Starts the server and waits until it listens; check started() and error().
    ArenaServerProcess(const std::string& executable, const std::string& databasePath);
    ~ArenaServerProcess();
    ArenaServerProcess(const ArenaServerProcess&) = delete;
    ArenaServerProcess& operator=(const ArenaServerProcess&) = delete;

    bool started() const { return port_ > 0; }
    const std::string& error() const { return error_; }
    int port() const { return port_; }
    std::string baseUrl() const;

    // "METHOD /path status" of every request the server has logged so far, in order.
    std::vector<std::string> requests() const;
    // Waits until at least count requests are logged; false at the deadline.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds deadline) const;

private:
    void readLog(int fd);
    void stop();

    pid_t pid_ = -1;
    int port_ = 0;
    std::string error_;
    std::thread reader_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool logClosed_ = false;
    std::vector<std::string> requests_;
};
