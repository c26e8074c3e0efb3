/*
 * Turns a password into self-describing text and checks passwords against such text. hash draws a
 * fresh salt, derives the key and joins scheme, iterations, salt and hash with dollar signs;
 * verify splits that text and repeats the derivation with the stored salt and count. Both share
 * derive, so its digest and output size must stay the same for stored values to keep matching.
 */
#include "server/PasswordHasher.h"

#include "server/Hex.h"
#include "server/SecureRandom.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
// Bounds the work one stored value can demand and keeps the count within int for the cast in
// verify.
constexpr int kMaxIterations = 10000000;

bool derive(const std::string& password, const unsigned char* salt, std::size_t saltSize, int iterations,
            unsigned char* out) {
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                             static_cast<int>(saltSize), iterations, EVP_sha256(),
                             static_cast<int>(kHashBytes), out) == 1;
}

}  // namespace

bool PasswordHasher::hash(const std::string& password, int iterations, std::string* encoded) {
    if (!encoded || iterations < kMinIterations || iterations > kMaxIterations) return false;
    unsigned char salt[kSaltBytes];
    unsigned char digest[kHashBytes];
    if (!SecureRandom::bytes(salt, sizeof salt)) return false;
    if (!derive(password, salt, sizeof salt, iterations, digest)) return false;
    *encoded = std::string(kScheme) + "$" + std::to_string(iterations) + "$" + Hex::encode(salt, sizeof salt) +
               "$" + Hex::encode(digest, sizeof digest);
    return true;
}

bool PasswordHasher::verify(const std::string& password, const std::string& encoded) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = encoded.find('$', start);
        parts.push_back(encoded.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Three dollar signs give exactly four parts; more or fewer means a malformed value.
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    char* end = nullptr;
    long iterations = std::strtol(parts[1].c_str(), &end, 10);
    // A number too large for strtol comes back as a limit of long, which the range check rejects.
    if (parts[1].empty() || *end != '\0' || iterations < kMinIterations || iterations > kMaxIterations)
        return false;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> expected;
    // The length must be checked here because the comparison below reads kHashBytes from expected.
    if (!Hex::decode(parts[2], &salt) || !Hex::decode(parts[3], &expected) || expected.size() != kHashBytes)
        return false;
    unsigned char actual[kHashBytes];
    if (!derive(password, salt.data(), salt.size(), static_cast<int>(iterations), actual)) return false;
    return CRYPTO_memcmp(actual, expected.data(), kHashBytes) == 0;
}
