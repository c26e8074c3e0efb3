#pragma once

#include <string>
#include <vector>
#include <sys/types.h>

// marblewisp-server as a child process on a free loopback port; stopped with SIGTERM on
// destruction.
class ServerProcess {
public:
    ServerProcess(const std::string& executable, const std::vector<std::string>& options);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    const std::string& output() const { return output_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string output_;  // stderr up to the listening line
};
