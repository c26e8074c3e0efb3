/*
 * Wraps a packed request envelope in a reversible byte mask for sending, and on the way in removes
 * the mask before unpacking.
 */
#include "Network/Protocol/ArenaEnvelope.h"

#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"

std::string ArenaEnvelope::encode(const RequestEnvelope& envelope, int requestKey) {
    return scramble(MsgpackUtility::pack(envelope), requestKey);
}

bool ArenaEnvelope::decode(const std::string& scrambled, int requestKey, RequestEnvelope* envelope) {
    if (!envelope) return false;
    // Starts from defaults, so members missing from a short array do not keep the caller's old
    // values.
    RequestEnvelope decoded;
    if (!MsgpackUtility::unpack(scramble(scrambled, requestKey), &decoded)) return false;
    *envelope = std::move(decoded);
    return true;
}

std::string ArenaEnvelope::scramble(const std::string& bytes, int key) {
    const unsigned char mask = static_cast<unsigned char>(key & 0xFF);
    std::string out(bytes);
    for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ mask);
    return out;
}
