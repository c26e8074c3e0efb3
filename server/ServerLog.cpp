/*
 * Formats a message, stamps it and writes it to stderr; info() and error() differ only in the
 * level they pass to writeLine().
 */
#include "server/ServerLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace {

std::mutex gLogMutex;
std::atomic<bool> gQuiet{false};

void writeLine(const char* level, const char* format, va_list args) {
    if (gQuiet.load(std::memory_order_relaxed)) return;
    // Longer messages are cut to 1023 characters plus the terminator.
    char message[1024];
    std::vsnprintf(message, sizeof message, format, args);
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    // Taken only after the formatting, so threads wait for each other just for the write itself.
    std::lock_guard<std::mutex> lock(gLogMutex);
    std::fprintf(stderr, "%s %s %s\n", stamp, level, message);
}

}  // namespace

void ServerLog::info(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine("INFO", format, args);
    va_end(args);
}

void ServerLog::error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine("ERROR", format, args);
    va_end(args);
}

void ServerLog::setQuiet(bool quiet) {
    gQuiet.store(quiet);
}
