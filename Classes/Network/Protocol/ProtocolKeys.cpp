/*
 * Resolves each key at call time: the environment variable wins if it parses, otherwise the macro,
 * which a build flag can set before the #ifndef default applies.
 */
#include "Network/Protocol/ProtocolKeys.h"

#include "Network/Protocol/EnvironmentSetting.h"

#ifndef MARBLEWISP_ARENA_REQUEST_KEY
#define MARBLEWISP_ARENA_REQUEST_KEY 0x6B2D
#endif
#ifndef MARBLEWISP_ARENA_RESPONSE_KEY
#define MARBLEWISP_ARENA_RESPONSE_KEY 0x4E93
#endif

int ProtocolKeys::requestKey() {
    return EnvironmentSetting::integer("MARBLEWISP_ARENA_REQUEST_KEY", MARBLEWISP_ARENA_REQUEST_KEY);
}

int ProtocolKeys::responseKey() {
    return EnvironmentSetting::integer("MARBLEWISP_ARENA_RESPONSE_KEY", MARBLEWISP_ARENA_RESPONSE_KEY);
}
