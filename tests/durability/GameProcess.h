#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

// The game executable run as a child process, with extra environment, its standard error kept
// in a file, and signals sent to it, for tests of what a process end does to the data.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                const std::string& stderrPath);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void signal(int number);
    // The exit status, 128 + n after signal n, or -1 when it did not end within the time.
    int wait(double seconds = 120.0);

    // Runs to its end and returns the status.
    static int run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                   const std::string& stderrPath);

private:
    pid_t pid_ = -1;
    int status_ = -1;
};
