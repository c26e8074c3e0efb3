/*
 * Turns a path and a scrambled body into an HTTP status and reply body. A request passes the path
 * check, envelope decoding and, except for registration, authentication before its handler touches
 * the storage. Registration issues the credentials that the other calls present. Battle info and
 * battle result form a pair: the first saves an offer with a random token, and the second settles
 * a match with the opponent id and token the client sends back. Requests share the storage, the
 * credential cache, the rate limiters and one packed top ranking, whose two mutexes are taken in
 * the order building, then mutex.
 */
#include "server/ArenaService.h"

#include "Network/Protocol/ArenaEnvelope.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"
#include "Network/Protocol/ProtocolKeys.h"
#include "server/ArenaStorage.h"
#include "server/CredentialCache.h"
#include "server/EloRating.h"
#include "server/PasswordHasher.h"
#include "server/RequestValidator.h"
#include "server/RivalTable.h"
#include "server/SecureRandom.h"
#include "server/ServerLog.h"

#include <openssl/crypto.h>

#include <limits>
#include <mutex>
#include <random>

namespace {

constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kUnauthorized = 401;
constexpr int kNotFound = 404;
constexpr int kConflict = 409;
constexpr int kTooManyRequests = 429;
constexpr int kServerError = 500;

// The client ignores the bodies of the calls without a reply; an empty msgpack array keeps
// every 200 reply a document.
const std::string kEmptyDocument("\x90", 1);

// Used for issued passwords and for the decoy alike, so both hashes are made from passwords of the
// same size.
constexpr std::size_t kPasswordBytes = 24;

// The reason goes out as plain text, unlike the scrambled body from ok(), so the reader of a reply
// must look at the status before unscrambling.
ArenaService::Reply failure(int status, const char* reason) {
    ArenaService::Reply reply;
    reply.status = status;
    reply.body = reason;
    return reply;
}

ArenaService::Reply throttled(int retryAfterSeconds) {
    ArenaService::Reply reply = failure(kTooManyRequests, "too many requests");
    reply.retryAfterSeconds = retryAfterSeconds;
    return reply;
}

// Account and address limits live in separate limiter objects, so the text "42" for account 42
// cannot collide with an address key.
std::string accountKey(uint32_t id) {
    return std::to_string(id);
}

// The name of the failed step goes to the log only; the client gets the same text for every
// storage failure.
ArenaService::Reply storageFailure(const char* what) {
    ServerLog::error("storage failure in %s", what);
    return failure(kServerError, "server error");
}

// CRYPTO_memcmp takes a time that does not depend on where the texts differ. The size check must
// come first, or it would read past the end of the shorter string.
bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// One engine per thread, seeded on first use, so picking an opponent needs no lock. Its output is
// predictable, which is fine for that pick; offer tokens come from SecureRandom instead.
std::mt19937& randomEngine() {
    thread_local std::mt19937 engine(std::random_device{}());
    return engine;
}

// Adapts EloRating::settle to the out-parameter form that settleMatch takes as its last argument.
void rate(uint32_t playerPoint, uint32_t opponentPoint, bool playerWon, uint32_t* newPlayer,
          uint32_t* newOpponent) {
    EloRating::Outcome outcome = EloRating::settle(playerPoint, opponentPoint, playerWon);
    *newPlayer = outcome.playerPoint;
    *newOpponent = outcome.opponentPoint;
}

}  // namespace

// The packed list is immutable and shared: a request keeps the one it was given alive even after a
// newer list has replaced it here.
struct ArenaService::TopRankingCache {
    std::mutex mutex;
    // Held while one request rebuilds the list, so that the others wait for it instead of
    // all reading the same rows at once.
    std::mutex building;
    bool valid = false;
    // The storage version read before the list was built, so the list may be newer than this
    // number but not older.
    uint64_t version = 0;
    std::shared_ptr<const std::string> packed;

    // The list when it is at least this fresh.
    bool current(uint64_t wanted, std::shared_ptr<const std::string>* out) {
        std::lock_guard<std::mutex> lock(mutex);
        // A list of version 7 serves a request that wants 5 or 7, and is refused to one that wants
        // 8.
        if (!valid || version < wanted) return false;
        *out = packed;
        return true;
    }
};

ArenaService::Config ArenaService::defaultConfig() {
    Config config;
    config.requestKey = ProtocolKeys::requestKey();
    config.responseKey = ProtocolKeys::responseKey();
    config.passwordIterations = PasswordHasher::kDefaultIterations;
    return config;
}

ArenaService::ArenaService(ArenaStorage& storage, const Config& config)
    : storage_(storage),
      config_(config),
      credentials_(std::make_unique<CredentialCache>(config.credentialCacheEntries)),
      topRanking_(std::make_unique<TopRankingCache>()),
      resultsByAccount_(config.resultsPerAccount, config.rateLimiterKeys),
      resultsByAddress_(config.resultsPerAddress, config.rateLimiterKeys),
      failedLoginsByAccount_(config.failedLoginsPerAccount, config.rateLimiterKeys),
      failedLoginsByAddress_(config.failedLoginsPerAddress, config.rateLimiterKeys),
      registrationsByAddress_(config.registrationsPerAddress, config.rateLimiterKeys) {
    // Must precede the decoy hash below: the decoy has to use the same iteration count as new
    // accounts, or checking it would take a different time.
    if (config_.passwordIterations <= 0) config_.passwordIterations = PasswordHasher::kDefaultIterations;
    std::string decoyPassword;
    if (!SecureRandom::hex(kPasswordBytes, &decoyPassword) ||
        !PasswordHasher::hash(decoyPassword, config_.passwordIterations, &decoyHash_)) {
        ServerLog::error("cannot create the decoy password hash");
    }
}

// Defined here because the header only declares CredentialCache and TopRankingCache, and
// unique_ptr needs the complete types to delete them.
ArenaService::~ArenaService() = default;

// A path added here also needs its own branch in handle(), which sends whatever is left over to
// battleResult.
bool ArenaService::isArenaPath(const std::string& path) {
    return path == "register" || path == "get/battleinfo2" || path == "change/name" ||
           path == "change/item" || path == "change/character" || path == "send/battleresult";
}

ArenaService::Reply ArenaService::ok(const std::string& packed) const {
    Reply reply;
    reply.status = kOk;
    reply.body = ArenaEnvelope::scramble(packed, config_.responseKey);
    return reply;
}

ArenaService::Reply ArenaService::handle(const std::string& path, const std::string& scrambledBody,
                                         const std::string& address) {
    // Checked first, so an unknown path costs no decoding and the last line of this method can
    // only mean send/battleresult.
    if (!isArenaPath(path)) return failure(kNotFound, "not found");
    RequestEnvelope envelope;
    if (!ArenaEnvelope::decode(scrambledBody, config_.requestKey, &envelope)) {
        return failure(kBadRequest, "malformed envelope");
    }
    // Registration is the one call made before an account exists.
    if (path == "register") return registerUser(envelope.body, address);

    // Set by authenticate() only along with kOk, so it must not be used before the status checks
    // below. The handlers take the player from here, not from the request body.
    uint32_t playerId = 0;
    int retryAfter = 0;
    int status = authenticate(envelope, address, &playerId, &retryAfter);
    if (status == kUnauthorized) return failure(kUnauthorized, "unauthorized");
    if (status == kTooManyRequests) return throttled(retryAfter);
    if (status != kOk) return failure(kServerError, "server error");

    if (path == "get/battleinfo2") return battleInfo(playerId);
    if (path == "change/name") return changeName(playerId, envelope.body);
    if (path == "change/item") return changeItem(playerId, envelope.body);
    if (path == "change/character") return changeCharacter(playerId, envelope.body);
    return battleResult(playerId, envelope.body, address);
}

int ArenaService::authenticate(const RequestEnvelope& envelope, const std::string& address,
                               uint32_t* playerId, int* retryAfter) {
    // Tested while still signed: a dbid of -1 would become account 4294967295 after the cast.
    if (envelope.dbid <= 0 || envelope.uuid.empty() || envelope.password.empty()) return kUnauthorized;
    const uint32_t id = static_cast<uint32_t>(envelope.dbid);
    // A hit skips the storage, the slow hash and the failed-login limits, so a player whose
    // credentials are remembered still gets in while wrong guesses have the account throttled.
    if (credentials_->contains(envelope.uuid, envelope.password, envelope.dbid)) {
        *playerId = id;
        return kOk;
    }
    // Checked before the slow hash, so that guessing costs the guesser, not the server.
    const auto now = RateLimiter::Clock::now();
    const std::string account = accountKey(id);
    // This only asks whether another attempt is allowed. The charge is made by take() below once a
    // login has failed, so correct logins use up nothing.
    if (!failedLoginsByAddress_.allows(address, now, retryAfter) ||
        !failedLoginsByAccount_.allows(account, now, retryAfter)) {
        return kTooManyRequests;
    }
    ArenaStorage::Account stored;
    ArenaStorage::Status status = storage_.findAccount(id, &stored);
    // NotFound goes on to the decoy check. Other errors return before any failure is charged, so a
    // storage outage does not count against players with correct credentials.
    if (status != ArenaStorage::Status::Ok && status != ArenaStorage::Status::NotFound) {
        ServerLog::error("storage failure in authenticate");
        return kServerError;
    }
    const bool found = status == ArenaStorage::Status::Ok;
    // Both checks run whatever the first one gives, and a missing account is checked against
    // the decoy, so timing tells nothing about which failed or whether the account exists.
    bool uuidMatches = found && sameText(stored.uuid, envelope.uuid);
    bool passwordMatches = PasswordHasher::verify(envelope.password, found ? stored.passwordHash : decoyHash_);
    if (!found || !uuidMatches || !passwordMatches) {
        // The wait is dropped because this attempt is answered with 401 in any case; a later
        // attempt past the limit gets its 429 from the check above.
        int ignored = 0;
        failedLoginsByAddress_.take(address, now, &ignored);
        failedLoginsByAccount_.take(account, now, &ignored);
        return kUnauthorized;
    }
    // Reached only after the id, uuid and password have all matched, so the cache never learns a
    // combination that was not verified.
    credentials_->remember(envelope.uuid, envelope.password, envelope.dbid);
    *playerId = id;
    return kOk;
}

// Hands out a cached list that is fresh enough, a new list that is also kept, or, when the version
// is unknown, a new list for this caller alone. On false the cached list is left as it was.
bool ArenaService::packedTopRanking(std::shared_ptr<const std::string>* packed) {
    // Every player gets the same list; it is the bulk of each reply. A list built at or after
    // the version seen now holds every change committed before this request.
    auto build = [this](std::shared_ptr<const std::string>* out) {
        std::vector<RankingUserInfo> ranking;
        if (storage_.topRanking(config_.topRankingSize, &ranking) != ArenaStorage::Status::Ok) return false;
        *out = std::make_shared<const std::string>(MsgpackUtility::pack(ranking));
        return true;
    };
    const uint64_t wanted = storage_.topRankingVersion(config_.topRankingSize);
    // Unknown: built afresh and not kept.
    if (wanted == 0) return build(packed);
    if (topRanking_->current(wanted, packed)) return true;
    // The cache's own mutex stays free during the rebuild, so requests satisfied by the present
    // list are still served meanwhile.
    std::lock_guard<std::mutex> building(topRanking_->building);
    if (topRanking_->current(wanted, packed)) return true;  // built while this one waited
    // Read again because it may have moved on during the wait, and read before the rows. If
    // version 8 is read and change 9 commits before the rows are read, the list is merely labelled
    // too old and costs one more rebuild; the other order could label an old list as 9 and keep
    // serving it.
    const uint64_t version = storage_.topRankingVersion(config_.topRankingSize);
    std::shared_ptr<const std::string> fresh;
    if (!build(&fresh)) return false;
    // The version can become unknown between the two reads; the list is still good for this
    // request but has no label to be cached under.
    if (version == 0) {
        *packed = std::move(fresh);
        return true;
    }
    std::lock_guard<std::mutex> lock(topRanking_->mutex);
    // A list built from an older version never replaces a newer one.
    if (!topRanking_->valid || topRanking_->version <= version) {
        // Copies the pointer, not the text, since the caller receives the same list below.
        topRanking_->packed = fresh;
        topRanking_->version = version;
        topRanking_->valid = true;
    }
    *packed = std::move(fresh);
    return true;
}

ArenaService::Reply ArenaService::registerUser(const std::string& body, const std::string& address) {
    RegisterRequest request;
    if (!MsgpackUtility::unpack(body, &request)) return failure(kBadRequest, "malformed body");
    int retryAfter = 0;
    // Taken after unpacking, so a malformed body uses up nothing, and before the password hash, so
    // a throttled address cannot make the server do the slow work.
    if (!registrationsByAddress_.take(address, RateLimiter::Clock::now(), &retryAfter)) return throttled(retryAfter);

    RegisterResponse response;
    std::string passwordHash;
    // The order matters: the hash is made from the password generated just before it. The storage
    // receives only the hash, so the plain password is handed out in this reply alone.
    if (!SecureRandom::uuid(&response.uuid) || !SecureRandom::hex(kPasswordBytes, &response.password) ||
        !PasswordHasher::hash(response.password, config_.passwordIterations, &passwordHash)) {
        ServerLog::error("cannot create account secrets");
        return failure(kServerError, "server error");
    }
    uint32_t id = 0;
    if (storage_.createAccount(response.uuid, passwordHash, config_.startPoint, &id) !=
        ArenaStorage::Status::Ok) {
        return storageFailure("register");
    }
    // authenticate() refuses a dbid of 0 or less, so an id is usable for logging in only from 1 to
    // 2147483647.
    response.dbid = static_cast<int32_t>(id);
    Reply reply = ok(MsgpackUtility::pack(response));
    // Must follow the packing, or the reply would carry the wiped bytes. Unlike a plain memset,
    // OPENSSL_cleanse is not optimised away for a string about to be destroyed.
    OPENSSL_cleanse(response.password.data(), response.password.size());
    return reply;
}

ArenaService::Reply ArenaService::battleInfo(uint32_t playerId) {
    ArenaStorage::Player player;
    ArenaStorage::Status status = storage_.loadPlayer(playerId, &player);
    // Possible even after authentication, because the credential cache can vouch for an account
    // the storage no longer finds.
    if (status == ArenaStorage::Status::NotFound) return failure(kUnauthorized, "unauthorized");
    if (status != ArenaStorage::Status::Ok) return storageFailure("battleinfo player");

    BattleInfoResponse2 response;
    // Loaded before any rank is needed, since rankOf below searches this list first.
    if (storage_.rankingAround(player, config_.nearRankingEachSide, &response.rankingNear) !=
        ArenaStorage::Status::Ok) {
        return storageFailure("battleinfo ranking");
    }
    // A rank follows from the points alone, and the players around carry theirs: only points
    // not among them cost a count.
    auto rankOf = [this, &response](const ArenaStorage::Player& someone, int32_t* rank) {
        for (const RankingUserInfo& near : response.rankingNear) {
            // With 1200 points and a neighbour listed at 1200 points and rank 7, the answer is 7
            // without a query. An unranked player never borrows a rank this way and goes to the
            // storage.
            if (someone.ranked && near.user.point == someone.point) {
                *rank = near.user.rank;
                return true;
            }
        }
        return storage_.rankOf(someone, rank) == ArenaStorage::Status::Ok;
    };
    int32_t rank = -1;
    if (!rankOf(player, &rank)) return storageFailure("battleinfo rank");
    response.player.userId = player.id;
    response.player.name = player.name;
    response.player.point = player.point;
    response.player.rank = rank;
    response.player.win = player.win;
    response.player.lose = player.lose;

    std::vector<ArenaStorage::Player> candidates;
    if (storage_.opponentCandidates(player, config_.opponentEachSide, &candidates) !=
        ArenaStorage::Status::Ok) {
        return storageFailure("battleinfo candidates");
    }
    ArenaStorage::Offer offer;
    // With nobody to offer, the opponent comes from RivalTable by the player's points, and the
    // offer records id 0 in place of an account.
    if (candidates.empty()) {
        RivalTable::rivalFor(player.point, &response.opponent, &response.opponentCharacters);
        offer.opponentId = 0;
        offer.opponentPoint = response.opponent.point;
    } else {
        // Both bounds are inclusive, hence the -1. The empty case has to be handled before this,
        // as 0 - 1 would wrap to the largest size_t.
        std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
        ArenaStorage::Player& chosen = candidates[pick(randomEngine())];
        int32_t opponentRank = -1;
        if (!rankOf(chosen, &opponentRank)) return storageFailure("battleinfo opponent rank");
        response.opponent.userId = chosen.id;
        response.opponent.name = chosen.name;
        response.opponent.point = chosen.point;
        response.opponent.rank = opponentRank;
        response.opponent.win = chosen.win;
        response.opponent.lose = chosen.lose;
        // Moved rather than copied; the candidate's party and items are not read again after this.
        response.opponentCharacters = std::move(chosen.party);
        response.opponentItems = std::move(chosen.items);
        offer.opponentId = chosen.id;
        offer.opponentPoint = chosen.point;
    }
    // The client echoes the opponent record back with the result; the token in spare1 ties
    // that result to this very offer, so a stale or replayed result is refused.
    if (!SecureRandom::nonZeroUint32(&offer.token)) return failure(kServerError, "server error");
    response.opponent.spare1 = offer.token;

    std::shared_ptr<const std::string> top;
    if (!packedTopRanking(&top)) return storageFailure("battleinfo ranking");
    // Saved after the other steps that can fail, so a request failing earlier leaves the previous
    // offer in place, and before the reply, so the client never holds a token that was not stored.
    if (storage_.saveOffer(playerId, offer) != ArenaStorage::Status::Ok)
        return storageFailure("battleinfo offer");

    // Assembled from packed parts so the shared top ranking is not copied: the same bytes as
    // packing the whole BattleInfoResponse2.
    std::string packed;
    // The 2048 is only room for the parts besides the top ranking; a larger reply still works, at
    // the price of a reallocation.
    packed.reserve(top->size() + 2048);
    // A msgpack array header, 0x90 plus the count: four elements, namely the player, the opponent
    // group, the top ranking and the near ranking. Counts and order are kept by hand, so a change
    // to the fields of BattleInfoResponse2 must be repeated here.
    packed.push_back(static_cast<char>(0x94));
    packed += MsgpackUtility::pack(response.player);
    // The opponent group is a nested array of three: the record, its characters and its items.
    packed.push_back(static_cast<char>(0x93));
    packed += MsgpackUtility::pack(response.opponent);
    packed += MsgpackUtility::pack(response.opponentCharacters);
    packed += MsgpackUtility::pack(response.opponentItems);
    packed += *top;
    packed += MsgpackUtility::pack(response.rankingNear);
    return ok(packed);
}

ArenaService::Reply ArenaService::changeName(uint32_t playerId, const std::string& body) {
    // The name travels as its own bytes, not as a msgpack document.
    if (!RequestValidator::isValidName(body)) return failure(kBadRequest, "invalid name");
    if (storage_.updateName(playerId, body) != ArenaStorage::Status::Ok) return storageFailure("change/name");
    return ok(kEmptyDocument);
}

ArenaService::Reply ArenaService::changeItem(uint32_t playerId, const std::string& body) {
    ChangeItemRequest request;
    if (!MsgpackUtility::unpack(body, &request)) return failure(kBadRequest, "malformed body");
    // Unpacking proves only the shape of the body; the values are checked here, before anything is
    // stored that battleInfo may later send to other players.
    if (!RequestValidator::isValidItems(request.items)) return failure(kBadRequest, "invalid items");
    if (storage_.updateItems(playerId, request.items) != ArenaStorage::Status::Ok)
        return storageFailure("change/item");
    return ok(kEmptyDocument);
}

ArenaService::Reply ArenaService::changeCharacter(uint32_t playerId, const std::string& body) {
    ChangeCharacterRequest request;
    if (!MsgpackUtility::unpack(body, &request)) return failure(kBadRequest, "malformed body");
    // As with items, a bad party is refused whole and the stored one stays unchanged.
    if (!RequestValidator::isValidParty(request.characters)) return failure(kBadRequest, "invalid party");
    if (storage_.updateParty(playerId, request.characters) != ArenaStorage::Status::Ok) {
        return storageFailure("change/character");
    }
    return ok(kEmptyDocument);
}

ArenaService::Reply ArenaService::battleResult(uint32_t playerId, const std::string& body,
                                               const std::string& address) {
    BattleResultRequest request;
    if (!MsgpackUtility::unpack(body, &request)) return failure(kBadRequest, "malformed body");
    const auto now = RateLimiter::Clock::now();
    int retryAfter = 0;
    // When the account limit refuses, the address limit is not charged, so one player retrying too
    // fast does not use up the allowance of others behind the same address.
    if (!resultsByAccount_.take(accountKey(playerId), now, &retryAfter) ||
        !resultsByAddress_.take(address, now, &retryAfter)) {
        return throttled(retryAfter);
    }
    // Id 0, sent back for an opponent from RivalTable, passes this check, since authenticated ids
    // start at 1.
    if (request.opponent.userId == playerId) return failure(kConflict, "not the offered opponent");
    // Only the opponent's id, the token and the won flag are taken from the request. The points in
    // the echoed record are not passed on, so editing them has no effect on the rating.
    ArenaStorage::Status status = storage_.settleMatch(playerId, request.opponent.userId, request.opponent.spare1,
                                                       request.won, config_.minMatchMs, rate);
    // Both cases get one answer, so the client is not told which of them applied.
    if (status == ArenaStorage::Status::Conflict || status == ArenaStorage::Status::NotFound) {
        return failure(kConflict, "not the offered opponent");
    }
    if (status == ArenaStorage::Status::TooSoon) return failure(kConflict, "the match cannot be over yet");
    if (status != ArenaStorage::Status::Ok) return storageFailure("send/battleresult");
    return ok(kEmptyDocument);
}
