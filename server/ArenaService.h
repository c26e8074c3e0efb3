#pragma once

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
    };

    struct Reply {
        int status = 200;
        std::string body;
    };

    // The keys come from ProtocolKeys unless the config gives them.
    static Config defaultConfig();

    ArenaService(ArenaStorage& storage, const Config& config);
    ~ArenaService();
    ArenaService(const ArenaService&) = delete;
    ArenaService& operator=(const ArenaService&) = delete;

    // True for the six paths this service answers.
    static bool isArenaPath(const std::string& path);

    Reply handle(const std::string& path, const std::string& scrambledBody);

private:
    Reply registerUser(const std::string& body);
    Reply battleInfo(uint32_t playerId);
    Reply changeName(uint32_t playerId, const std::string& body);
    Reply changeItem(uint32_t playerId, const std::string& body);
    Reply changeCharacter(uint32_t playerId, const std::string& body);
    Reply battleResult(uint32_t playerId, const std::string& body);

    // 200 with the account id, 401 for credentials that match no account, 500 on failure.
    int authenticate(const RequestEnvelope& envelope, uint32_t* playerId);
    Reply ok(const std::string& packed) const;
    // The packed top ranking, rebuilt only when the storage reports a change.
    bool packedTopRanking(std::shared_ptr<const std::string>* packed);

    ArenaStorage& storage_;
    Config config_;
    std::unique_ptr<CredentialCache> credentials_;
    struct TopRankingCache;
    std::unique_ptr<TopRankingCache> topRanking_;
};
