#pragma once

#include <functional>
#include <string>

namespace engine {

// The platform log. Lines go to stderr unless a sink is installed (tests capture them).
class Log {
public:
    enum class Level { Debug, Info, Warn, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void write(Level level, const std::string& line);

    // Returns the sink that was installed before; pass an empty sink to restore stderr.
    static Sink setSink(Sink sink);
    // Lines below this level are dropped (default Info).
    static void setMinimumLevel(Level level);
};

}  // namespace engine
