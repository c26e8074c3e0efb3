#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

// Collects the error lines of the platform log while it lives; the sink installed before it
// comes back when it goes.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& errors() const { return errors_; }
    // Error lines that contain text.
    int errorCount(const std::string& text) const;
    void clear() { errors_.clear(); }

private:
    std::vector<std::string> errors_;
    engine::Log::Sink previousSink_;
};
