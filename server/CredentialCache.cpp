/*
 * Lets credentials that already passed the slow check be recognised by a fast keyed digest.
 * remember stores the digest of the three values and contains looks the same digest up, so both go
 * through digest and depend on it feeding the fields in the same way. The key is drawn once in the
 * constructor, so stored digests mean nothing to another instance.
 */
#include "server/CredentialCache.h"

#include "server/SecureRandom.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <mutex>
#include <shared_mutex>
#include <unordered_set>

struct CredentialCache::State {
    std::size_t capacity = 0;
    unsigned char key[32] = {};
    bool keyed = false;
    mutable std::shared_mutex mutex;
    std::unordered_set<std::string> entries;
};

CredentialCache::CredentialCache(std::size_t capacity) : state_(std::make_unique<State>()) {
    state_->capacity = capacity;
    // Without random bytes the cache stays off: contains answers false and remember does nothing,
    // so callers take the slow path.
    state_->keyed = SecureRandom::bytes(state_->key, sizeof state_->key);
}

CredentialCache::~CredentialCache() {
    OPENSSL_cleanse(state_->key, sizeof state_->key);
}

std::string CredentialCache::digest(const std::string& uuid, const std::string& password,
                                    int32_t dbid) const {
    // Length prefixes keep ("ab","c") and ("a","bc") apart.
    std::string message;
    // The 24 spare bytes cover the two 4-byte lengths and the 4-byte dbid, so the string does not
    // reallocate and leave a stray copy of the password.
    message.reserve(uuid.size() + password.size() + 24);
    auto appendField = [&message](const std::string& field) {
        uint32_t size = static_cast<uint32_t>(field.size());
        message.append(reinterpret_cast<const char*>(&size), sizeof size);
        message.append(field);
    };
    appendField(uuid);
    appendField(password);
    message.append(reinterpret_cast<const char*>(&dbid), sizeof dbid);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int outSize = 0;
    if (!HMAC(EVP_sha256(), state_->key, sizeof state_->key,
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), out, &outSize)) {
        // An empty string signals failure to both callers; a real digest is 32 bytes.
        return std::string();
    }
    OPENSSL_cleanse(message.data(), message.size());
    return std::string(reinterpret_cast<const char*>(out), outSize);
}

bool CredentialCache::contains(const std::string& uuid, const std::string& password, int32_t dbid) const {
    if (!state_->keyed || state_->capacity == 0) return false;
    // Hashing happens before locking, so the lock is held only for the lookup.
    std::string key = digest(uuid, password, dbid);
    if (key.empty()) return false;
    std::shared_lock<std::shared_mutex> lock(state_->mutex);
    return state_->entries.count(key) != 0;
}

void CredentialCache::remember(const std::string& uuid, const std::string& password, int32_t dbid) {
    if (!state_->keyed || state_->capacity == 0) return;
    std::string key = digest(uuid, password, dbid);
    if (key.empty()) return;
    std::unique_lock<std::shared_mutex> lock(state_->mutex);
    // Crude but bounded: a full cache starts over, and players pay the slow check once more.
    if (state_->entries.size() >= state_->capacity) state_->entries.clear();
    state_->entries.insert(std::move(key));
}
