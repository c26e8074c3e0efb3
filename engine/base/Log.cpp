/*
 * Formats printf-style messages and passes each finished line to the installed sink or, without
 * one, to stderr. The four level functions go through writeFormatted to Log::write, which holds
 * the same mutex that guards changes of sink and level.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// These statics are built on first use, so logging works even from another file's static
// initialisers.
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}
Log::Level& minimumLevel() {
    static Log::Level level = Log::Level::Info;
    return level;
}

const char* levelName(Log::Level level) {
    switch (level) {
        case Log::Level::Debug: return "D";
        case Log::Level::Info: return "I";
        case Log::Level::Warn: return "W";
        case Log::Level::Error: return "E";
    }
    return "?";
}

// Formats twice: the first pass only measures, the second fills a buffer of that size plus the
// terminator. The first pass uses up its argument list, hence the copy.
void writeFormatted(Log::Level level, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size < 0) return;
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    Log::write(level, std::string(buffer.data(), static_cast<size_t>(size)));
}

}  // namespace

#define MW_LOG_FORWARD(LEVEL)            \
    va_list args;                        \
    va_start(args, format);              \
    writeFormatted(LEVEL, format, args); \
    va_end(args)

void Log::debug(const char* format, ...) { MW_LOG_FORWARD(Level::Debug); }
void Log::info(const char* format, ...) { MW_LOG_FORWARD(Level::Info); }
void Log::warn(const char* format, ...) { MW_LOG_FORWARD(Level::Warn); }
void Log::error(const char* format, ...) { MW_LOG_FORWARD(Level::Error); }

#undef MW_LOG_FORWARD

// The sink runs with the mutex held, so it must not log or change the sink itself. It receives
// lines of every level; the minimum level filters stderr only.
void Log::write(Level level, const std::string& line) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        currentSink()(level, line);
        return;
    }
    if (level < minimumLevel()) return;
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void Log::setMinimumLevel(Level level) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    minimumLevel() = level;
}

}  // namespace engine
