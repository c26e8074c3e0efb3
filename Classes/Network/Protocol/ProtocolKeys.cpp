#include "Network/Protocol/ProtocolKeys.h"

#include <cstdlib>

#ifndef MARBLEWISP_ARENA_REQUEST_KEY
#define MARBLEWISP_ARENA_REQUEST_KEY 0x6B2D
#endif
#ifndef MARBLEWISP_ARENA_RESPONSE_KEY
#define MARBLEWISP_ARENA_RESPONSE_KEY 0x4E93
#endif

namespace {

int keySetting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    if (!value || !*value) return fallback;
    char* end = nullptr;
    long parsed = std::strtol(value, &end, 0);
    return (end && *end == '\0') ? static_cast<int>(parsed) : fallback;
}

}  // namespace

int ProtocolKeys::requestKey() {
    return keySetting("MARBLEWISP_ARENA_REQUEST_KEY", MARBLEWISP_ARENA_REQUEST_KEY);
}

int ProtocolKeys::responseKey() {
    return keySetting("MARBLEWISP_ARENA_RESPONSE_KEY", MARBLEWISP_ARENA_RESPONSE_KEY);
}
