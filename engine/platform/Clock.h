#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Wall-clock seconds since 1970 (UTC). Tests install a fake source.
class Clock {
public:
    using Source = std::function<int64_t()>;
    static int64_t now();
    // Installs a fake; an empty source restores the system clock.
    static void setSource(Source source);
};

}  // namespace engine
