/*
 * Starts the game with fork and execv and turns its end into one number. The constructor launches
 * the child, wait polls until it has ended and stores the status, and signal and the destructor
 * act only while no status is stored, because the system may reuse the id of a process already
 * collected.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

GameProcess::GameProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                         const std::string& stderrPath) {
    // Only the child goes past the return, so the environment and output of the test process stay
    // as they were. After a failed fork, wait returns -1 at once.
    pid_ = ::fork();
    if (pid_ != 0) return;
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    const int err = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(err >= 0 ? err : null, 2);
    std::vector<char*> argv;
    static std::string exe = MARBLEWISP_GAME_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (std::string& arg : copy) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
}

GameProcess::~GameProcess() {
    if (status_ == -1 && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

void GameProcess::signal(int number) {
    if (pid_ > 0 && status_ == -1) ::kill(pid_, number);
}

int GameProcess::wait(double seconds) {
    if (status_ != -1 || pid_ <= 0) return status_;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // A child ended by SIGKILL (9) gives 137; a failed execv gives 127.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return status_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

int GameProcess::run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                     const std::string& stderrPath) {
    GameProcess game(args, env, stderrPath);
    return game.wait();
}
