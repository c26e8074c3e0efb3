/*
 * Swaps the global log sink for one that keeps error lines.
 */
#include "support/LogCapture.h"

#include <algorithm>

// errors_ is declared before previousSink_ and so already exists when the new sink can receive its
// first line.
LogCapture::LogCapture()
    : previousSink_(engine::Log::setSink([this](engine::Log::Level level, const std::string& line) {
          if (level == engine::Log::Level::Error) errors_.push_back(line);
      })) {}

LogCapture::~LogCapture() { engine::Log::setSink(previousSink_); }

int LogCapture::errorCount(const std::string& text) const {
    return static_cast<int>(std::count_if(errors_.begin(), errors_.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}
