#include "Common/GameAssert.h"

#include "engine/base/Log.h"

void gameAssertReport(const char* file, const char* function, int line) {
    engine::Log::error("%s function:%s line:%d", file, function, line);
}
