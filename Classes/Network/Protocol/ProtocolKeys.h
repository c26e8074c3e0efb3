#pragma once

// The two arena scramble keys, shared by the client and the server; only their low byte takes
// effect. Built-in defaults can be overridden by a build (-DMARBLEWISP_ARENA_REQUEST_KEY=...)
// or a deployment (environment variables of the same names). Never log these values.
class ProtocolKeys {
public:
    static int requestKey();   // MARBLEWISP_ARENA_REQUEST_KEY: client → server
    static int responseKey();  // MARBLEWISP_ARENA_RESPONSE_KEY: server → client
};
