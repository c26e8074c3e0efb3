#pragma once

#include <string>

struct RequestEnvelope;

// The envelope every arena request posts, and the byte scrambling of both directions: each
// byte XORed with the low 8 bits of the key, so the length never changes.
class ArenaEnvelope {
public:
    // Packs the envelope and scrambles it with the request key.
    static std::string encode(const RequestEnvelope& envelope, int requestKey);

    // Unscrambles and decodes one complete envelope; false, leaving *envelope untouched, on
    // anything else.
    static bool decode(const std::string& scrambled, int requestKey, RequestEnvelope* envelope);

    // Also undoes itself; used as is for reply bodies.
    static std::string scramble(const std::string& bytes, int key);
};
