#pragma once

#include <string>

// Salted PBKDF2-HMAC-SHA256 of account passwords, stored as
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" so the cost can rise without breaking
// stored accounts.
class PasswordHasher {
public:
    static constexpr int kDefaultIterations = 100000;
    static constexpr int kMinIterations = 1000;

    static bool hash(const std::string& password, int iterations, std::string* encoded);
    // Constant-time in the hash comparison; false for any malformed stored value.
    static bool verify(const std::string& password, const std::string& encoded);
};
