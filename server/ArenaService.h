#pragma once

#include "server/RateLimiter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class ArenaStorage;
class CredentialCache;
struct RequestEnvelope;

// The arena calls, independent of HTTP: takes a call's path (without leading slash) and the
// scrambled request body, returns an HTTP status and the scrambled reply body.
class ArenaService {
public:
    struct Config {
        int requestKey = 0;
        int responseKey = 0;
        int passwordIterations = 0;  // 0: PasswordHasher::kDefaultIterations
        uint32_t startPoint = 1000;
        std::size_t topRankingSize = 100;
        std::size_t nearRankingEachSide = 10;
        std::size_t opponentEachSide = 4;
        std::size_t credentialCacheEntries = 1u << 18;
        // The shortest a match can last: the intro alone takes 2.9 s before the battle starts.
        int minMatchMs = 3000;
        // Past these a call gets 429 with Retry-After. Accounts are keyed by dbid, addresses
        // by the connection's peer.
        RateLimiter::Limit resultsPerAccount{4, 10};
        RateLimiter::Limit resultsPerAddress{60, 0.5};
        RateLimiter::Limit failedLoginsPerAccount{5, 30};
        RateLimiter::Limit failedLoginsPerAddress{20, 3};
        RateLimiter::Limit registrationsPerAddress{5, 60};
        std::size_t rateLimiterKeys = 1u << 16;

        // For drivers that play many players from one address at machine speed (tests of
        // other rules, benchmarks, fuzzing): no shortest match and no rate limits.
        void dropLimits() {
            minMatchMs = 0;
            resultsPerAccount = resultsPerAddress = failedLoginsPerAccount = failedLoginsPerAddress =
                registrationsPerAddress = RateLimiter::Limit{};
        }
    };

    struct Reply {
        int status = 200;
        std::string body;
        int retryAfterSeconds = 0;  // with 429
    };

    // The keys come from ProtocolKeys unless the config gives them.
    static Config defaultConfig();

    ArenaService(ArenaStorage& storage, const Config& config);
    ~ArenaService();
    ArenaService(const ArenaService&) = delete;
    ArenaService& operator=(const ArenaService&) = delete;

    // True for the six paths this service answers.
    static bool isArenaPath(const std::string& path);

    // `address` is the caller's network address, for the limits kept per address.
    Reply handle(const std::string& path, const std::string& scrambledBody, const std::string& address);

private:
    Reply registerUser(const std::string& body, const std::string& address);
    Reply battleInfo(uint32_t playerId);
    Reply changeName(uint32_t playerId, const std::string& body);
    Reply changeItem(uint32_t playerId, const std::string& body);
    Reply changeCharacter(uint32_t playerId, const std::string& body);
    Reply battleResult(uint32_t playerId, const std::string& body, const std::string& address);

    // 200 with the account id, 401 for credentials that match no account, 429 past the limit
    // of failed logins (*retryAfter set), 500 on failure.
    int authenticate(const RequestEnvelope& envelope, const std::string& address, uint32_t* playerId,
                     int* retryAfter);
    Reply ok(const std::string& packed) const;
    // The packed top ranking, rebuilt only when the storage reports a change.
    bool packedTopRanking(std::shared_ptr<const std::string>* packed);

    ArenaStorage& storage_;
    Config config_;
    std::unique_ptr<CredentialCache> credentials_;
    struct TopRankingCache;
    std::unique_ptr<TopRankingCache> topRanking_;
    // Verified in place of a missing account, so that a wrong dbid costs what a wrong
    // password does.
    std::string decoyHash_;
    RateLimiter resultsByAccount_;
    RateLimiter resultsByAddress_;
    RateLimiter failedLoginsByAccount_;
    RateLimiter failedLoginsByAddress_;
    RateLimiter registrationsByAddress_;
};
