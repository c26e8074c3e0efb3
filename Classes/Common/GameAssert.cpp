#include "Common/GameAssert.h"

#include <cstring>

#include "engine/base/Log.h"

void gameAssertReport(const char* file, const char* function, int line) {
    // Report the path from the source tree's "Classes/" on, wherever the tree was built.
    const char* relative = std::strstr(file, "Classes/");
    engine::Log::error("%s function:%s line:%d", relative ? relative : file, function, line);
}
