/*
 * Returns seconds from the installed source, or from the system clock while the stored function is
 * empty.
 */
#include "engine/platform/Clock.h"

#include <ctime>

namespace engine {
namespace {
Clock::Source& source() {
    static Clock::Source s;
    return s;
}
}  // namespace

int64_t Clock::now() {
    if (source()) return source()();
    return static_cast<int64_t>(std::time(nullptr));
}

void Clock::setSource(Source s) { source() = std::move(s); }

}  // namespace engine
