#pragma once

#include <string>

// Client-controlled text (paths, names) made safe for a log line: control characters and the
// backslash are written as escapes, so that no request can start a line of its own.
class LogText {
public:
    static std::string escape(const std::string& text);
};
