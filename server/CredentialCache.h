#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Remembers credentials that already passed the slow password check, so that a player's
// requests do not each pay for PBKDF2. Only a keyed digest (HMAC-SHA256 under a key drawn
// at start-up) is kept, never the password itself.
class CredentialCache {
public:
    explicit CredentialCache(std::size_t capacity);
    ~CredentialCache();
    CredentialCache(const CredentialCache&) = delete;
    CredentialCache& operator=(const CredentialCache&) = delete;

    bool contains(const std::string& uuid, const std::string& password, int32_t dbid) const;
    void remember(const std::string& uuid, const std::string& password, int32_t dbid);

private:
    struct State;
    std::string digest(const std::string& uuid, const std::string& password, int32_t dbid) const;
    std::unique_ptr<State> state_;
};
