/*
 * Keeps accounts, parties, items and match results in one SQLite file, reached through a pool of
 * connections that calls borrow with a Lease. The ranking board and the open match offers also
 * live in memory: both are loaded in open(), the board is moved after the file has accepted a
 * write, and new offers go to memory first and reach the file through the flush thread. Writers
 * take a connection, then writeMutex_, then offersMutex_ if they need it; another order can
 * deadlock. A version number rises when the watched top places may have changed.
 */
#include "server/SqliteArenaStorage.h"

#include "Network/Protocol/MsgpackUtility.h"
#include "server/ServerLog.h"
#include "server/SqliteStatement.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace {

// The statement in open() that stamps the file spells this number out again, so the two must
// change together.
constexpr int kSchemaVersion = 2;
// How long a statement waits for a lock held by another connection before SQLite gives up with a
// busy error.
constexpr int kBusyTimeoutMs = 5000;
// The pause between two writes of new offers. Offers that have not been flushed yet exist only in
// memory and are lost in a crash.
constexpr int kOfferFlushMs = 200;

// Parties and items are small lists read and written whole, so they are kept as msgpack
// blobs of the wire records (x'90' is the empty array).
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"  // never reuse a dbid
    " uuid TEXT NOT NULL UNIQUE,"
    " password_hash TEXT NOT NULL,"
    " name TEXT NOT NULL DEFAULT '',"
    " point INTEGER NOT NULL CHECK(point >= 0),"
    " win INTEGER NOT NULL DEFAULT 0,"
    " lose INTEGER NOT NULL DEFAULT 0,"
    " ranked INTEGER NOT NULL DEFAULT 0,"
    " party BLOB NOT NULL DEFAULT x'90',"
    " items BLOB NOT NULL DEFAULT x'90',"
    " offer_opponent INTEGER,"
    " offer_token INTEGER,"
    " offer_point INTEGER,"
    " offer_at INTEGER,"
    " created_at INTEGER NOT NULL DEFAULT (strftime('%s','now')));"
    "CREATE INDEX IF NOT EXISTS accounts_ranking ON accounts(ranked, point DESC, id);";
// Schema 1 had no offer time; its offers count as old enough.
constexpr const char* kUpgradeFrom1 = "ALTER TABLE accounts ADD COLUMN offer_at INTEGER";

constexpr const char* kInsertAccount = "INSERT INTO accounts(uuid, password_hash, point) VALUES(?1, ?2, ?3)";
constexpr const char* kFindAccount = "SELECT uuid, password_hash FROM accounts WHERE id = ?1";
constexpr const char* kLoadPlayer =
    "SELECT id, name, point, win, lose, ranked, party, items FROM accounts WHERE id = ?1";
constexpr const char* kUpdateName = "UPDATE accounts SET name = ?2 WHERE id = ?1";
constexpr const char* kUpdateItems = "UPDATE accounts SET items = ?2 WHERE id = ?1";
constexpr const char* kUpdateParty = "UPDATE accounts SET party = ?2, ranked = ?3 WHERE id = ?1";
// Rankings show no items, so they are not read.
constexpr const char* kLoadRankingRow =
    "SELECT id, name, point, win, lose, ranked, party, x'90' FROM accounts WHERE id = ?1";
constexpr const char* kLoadBoard = "SELECT id, point FROM accounts WHERE ranked = 1";
constexpr const char* kLoadOffers =
    "SELECT id, offer_opponent, offer_token, offer_point, coalesce(offer_at, 0) FROM accounts"
    " WHERE offer_token IS NOT NULL";
constexpr const char* kClearOffer =
    "UPDATE accounts SET offer_opponent = NULL, offer_token = NULL, offer_point = NULL, offer_at = NULL"
    " WHERE id = ?1";
// Equal points belong to this query and the one below is strict, so nobody is returned by both.
// For a player at 1000, another at 1000 is found here and one at 999 there.
constexpr const char* kCandidatesAbove =
    "SELECT id, name, point, win, lose, ranked, party, items FROM accounts"
    " WHERE ranked = 1 AND point >= ?1 AND id != ?2 ORDER BY point ASC LIMIT ?3";
constexpr const char* kCandidatesBelow =
    "SELECT id, name, point, win, lose, ranked, party, items FROM accounts"
    " WHERE ranked = 1 AND point < ?1 AND id != ?2 ORDER BY point DESC LIMIT ?3";
constexpr const char* kSaveOffer =
    "UPDATE accounts SET offer_opponent = ?2, offer_token = ?3, offer_point = ?4, offer_at = ?5 WHERE id = ?1";
constexpr const char* kLoadPoint = "SELECT point FROM accounts WHERE id = ?1";
// Points are set to a final value while wins and losses are added to. The offer goes in the same
// statement, so the file never holds the new points beside an offer that could be settled again.
constexpr const char* kSettlePlayer =
    "UPDATE accounts SET point = ?2, win = win + ?3, lose = lose + ?4,"
    " offer_opponent = NULL, offer_token = NULL, offer_point = NULL, offer_at = NULL WHERE id = ?1";
constexpr const char* kSettleOpponent =
    "UPDATE accounts SET point = ?2, win = win + ?3, lose = lose + ?4 WHERE id = ?1";

// Wall-clock time rather than a steady clock, because offer times are stored in the file and
// compared again after a restart.
int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The database and its side files (which SQLite creates with the database's mode) are for
// this server only.
bool createPrivately(const std::string& path, std::string* error) {
    // O_EXCL makes this succeed only for a new file. An existing database is reported as EEXIST
    // and keeps its content and permissions.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) return true;
    if (fd >= 0 && ::close(fd) == 0) return true;
    *error = "cannot create database '" + path + "': " + std::strerror(errno);
    return false;
}

// Clamps instead of wrapping: -5 becomes 0 and 5000000000 becomes 4294967295.
uint32_t toUint32(int64_t value) {
    if (value < 0) return 0;
    if (value > std::numeric_limits<uint32_t>::max()) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

// Columns: id, name, point, win, lose, ranked, party, items.
bool readPlayer(const SqliteStatement& row, ArenaStorage::Player* player) {
    player->id = toUint32(row.columnInt(0));
    player->name = row.columnText(1);
    player->point = toUint32(row.columnInt(2));
    player->win = toUint32(row.columnInt(3));
    player->lose = toUint32(row.columnInt(4));
    player->ranked = row.columnInt(5) != 0;
    player->party.clear();
    player->items.clear();
    // A blob that does not unpack makes the whole row unusable; callers report that as Failed
    // rather than showing an empty party.
    return MsgpackUtility::unpack(row.columnBlob(6), &player->party) &&
           MsgpackUtility::unpack(row.columnBlob(7), &player->items);
}

UserInfo toUserInfo(const ArenaStorage::Player& player, int32_t rank) {
    UserInfo info;
    info.userId = player.id;
    info.name = player.name;
    info.point = player.point;
    info.rank = rank;
    info.win = player.win;
    info.lose = player.lose;
    return info;
}

}  // namespace

// One SQLite handle with the statements prepared on it. It is opened without SQLite's own mutex,
// so only one thread may use it at a time, which the pool ensures by lending it to one Lease.
struct SqliteArenaStorage::Connection {
    sqlite3* db = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements;

    ~Connection() {
        // Statements go first, because sqlite3_close refuses to close a handle that still has
        // some.
        for (auto& entry : statements) sqlite3_finalize(entry.second);
        if (db) sqlite3_close(db);
    }

    // Statements are keyed by their (static) text and prepared once per connection.
    sqlite3_stmt* prepare(const char* sql) {
        // The map compares the pointer, not the characters. Pass only the constants above or
        // string literals: a temporary buffer whose address is used again would find the statement
        // of an earlier text.
        auto found = statements.find(sql);
        if (found != statements.end()) return found->second;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
            ServerLog::error("sqlite prepare failed: %s", sqlite3_errmsg(db));
            // A failed prepare is not remembered, so the next call with the same text tries again.
            return nullptr;
        }
        statements.emplace(sql, statement);
        return statement;
    }

    bool exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
        ServerLog::error("sqlite exec failed: %s", message ? message : sqlite3_errmsg(db));
        sqlite3_free(message);
        return false;
    }

    // Runs a prepared statement without parameters or rows.
    bool run(const char* sql) {
        SqliteStatement statement(prepare(sql));
        statement.step();
        return !statement.failed();
    }

    // IMMEDIATE takes SQLite's write lock at the start, so waiting for another writer happens here
    // and not halfway, after values have been read that the other writer may change.
    bool begin() { return run("BEGIN IMMEDIATE"); }
    // A commit that fails is rolled back at once, so the connection does not go back to the pool
    // with a transaction still open.
    bool commit() {
        if (run("COMMIT")) return true;
        run("ROLLBACK");
        return false;
    }
    void rollback() { run("ROLLBACK"); }
};

// Several reads in one transaction: one snapshot, and one lock of the WAL index (behind a
// mutex that all the connections share) instead of one per statement.
class SqliteArenaStorage::ReadTransaction {
public:
    // Declare it after the Lease and before the statements. Destruction runs backwards, so the
    // statements end first, then the transaction, and the connection is given back last.
    explicit ReadTransaction(Connection& connection) : connection_(connection), open_(connection.run("BEGIN")) {}
    ~ReadTransaction() {
        // If BEGIN failed there is nothing to end, and the reads simply ran without a common
        // snapshot.
        if (open_ && !connection_.run("COMMIT")) connection_.run("ROLLBACK");
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Connection& connection_;
    bool open_;
};

// Borrows a connection for the length of a scope and returns it on every way out. Creating one may
// block until a connection is free, so a thread that already holds one must not ask for a second:
// with a pool of one it would wait for itself.
class SqliteArenaStorage::Lease {
public:
    explicit Lease(SqliteArenaStorage& owner) : owner_(owner), connection_(owner.acquire()) {}
    ~Lease() { owner_.release(connection_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection* operator->() const { return connection_; }
    Connection& operator*() const { return *connection_; }

private:
    SqliteArenaStorage& owner_;
    Connection* connection_;
};

SqliteArenaStorage::SqliteArenaStorage() = default;

SqliteArenaStorage::~SqliteArenaStorage() {
    {
        // Set under the mutex that flushLoop() holds while it tests the flag, so the wake-up
        // cannot fall between its test and its wait and be missed.
        std::lock_guard<std::mutex> lock(offersMutex_);
        stopping_ = true;
    }
    flushWake_.notify_all();
    // The thread exists only if open() got to its end; a storage abandoned earlier has nothing to
    // join.
    if (flusher_.joinable()) flusher_.join();
    // Writes the offers saved since the thread's last round. After a failed open() no offer is
    // waiting, so this returns before it asks the pool, possibly empty, for a connection.
    flushOffers();
}

namespace {

bool openConnection(const std::string& path, sqlite3** db, std::string* error) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), db, flags, nullptr);
    // SQLite may hand out a handle even when opening fails. It is left in *db for the error text,
    // and the Connection that owns it closes it.
    if (rc != SQLITE_OK) {
        *error = "cannot open database '" + path + "': " + (*db ? sqlite3_errmsg(*db) : sqlite3_errstr(rc));
        return false;
    }
    sqlite3_busy_timeout(*db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(*db, 1);
    return true;
}

}  // namespace

// Creates the file, opens the pool, prepares the schema on the first connection, loads the ranking
// and the offers, and starts the flush thread last. Any failure returns null with the reason in
// *error, and the partly built storage cleans up after itself.
std::unique_ptr<SqliteArenaStorage> SqliteArenaStorage::open(const std::string& path, int connections,
                                                             std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) {
        // Every pooled connection must see the same data.
        *error = "the database must be a file path";
        return nullptr;
    }
    // Memory statistics take a process-wide mutex on every allocation; nothing here reads them.
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
    // Must come before SQLite opens the path, which would create a missing file with its own,
    // wider permissions.
    if (!createPrivately(path, error)) return nullptr;
    std::unique_ptr<SqliteArenaStorage> storage(new SqliteArenaStorage());
    // Zero or a negative number still gives one connection, since an empty pool would block the
    // first call for good.
    int count = std::max(1, connections);
    for (int i = 0; i < count; ++i) {
        auto connection = std::make_unique<Connection>();
        if (!openConnection(path, &connection->db, error)) return nullptr;
        // Journal mode and schema belong to the file, so one connection sets them up. The settings
        // after this block belong to a connection and are repeated for each.
        if (i == 0) {
            // The first statement is where a file that is not a database shows itself.
            sqlite3_stmt* check = nullptr;
            int rc = sqlite3_prepare_v2(connection->db, "PRAGMA journal_mode=WAL", -1, &check, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(check);
            std::string mode = (rc == SQLITE_ROW && sqlite3_column_text(check, 0))
                                   ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                                   : "";
            sqlite3_finalize(check);
            if (rc != SQLITE_ROW) {
                *error = "cannot use database '" + path + "': " + sqlite3_errmsg(connection->db);
                return nullptr;
            }
            if (mode != "wal") ServerLog::info("database journal mode is %s, not wal", mode.c_str());

            sqlite3_stmt* version = nullptr;
            int userVersion = -1;
            if (sqlite3_prepare_v2(connection->db, "PRAGMA user_version", -1, &version, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(version) == SQLITE_ROW) {
                userVersion = sqlite3_column_int(version, 0);
            }
            sqlite3_finalize(version);
            // A newer layout may hold data this code would misread or damage, so the file is
            // refused before anything is written to its tables.
            if (userVersion > kSchemaVersion) {
                *error = "database '" + path + "' was written by a newer server (schema " +
                         std::to_string(userVersion) + ")";
                return nullptr;
            }
            // A new file has version 0 and gets the offer_at column from kSchema, and version 2
            // has it already. Only a version 1 table lacks it, and CREATE TABLE IF NOT EXISTS does
            // not touch that table, hence the separate ALTER.
            const bool upgrade = userVersion == 1;
            // The tables, the added column and the version number are committed together, so an
            // interrupted upgrade leaves the old version with the old layout and can run again.
            if (!connection->exec("BEGIN IMMEDIATE") || !connection->exec(kSchema) ||
                (upgrade && !connection->exec(kUpgradeFrom1)) ||
                !connection->exec("PRAGMA user_version = 2") || !connection->commit()) {
                *error = "cannot create the schema in '" + path + "': " + sqlite3_errmsg(connection->db);
                return nullptr;
            }
        }
        // WAL makes NORMAL durable against application crashes; only power loss can undo the
        // last commits. Checkpoints run on the flush thread (see checkpoint()), not inside
        // the commit that happens to fill the log, where every writer would queue behind them.
        if (!connection->exec("PRAGMA synchronous=NORMAL") || !connection->exec("PRAGMA wal_autocheckpoint=0")) {
            *error = "cannot configure database '" + path + "'";
            return nullptr;
        }
        // idle_ only borrows the pointer; connections_ owns the object and keeps it alive for the
        // life of the storage.
        storage->idle_.push_back(connection.get());
        storage->connections_.push_back(std::move(connection));
    }
    // Both lease a connection, so they can only run once the pool is filled.
    if (!storage->loadBoard() || !storage->loadOffers()) {
        *error = "cannot read the ranking from '" + path + "'";
        return nullptr;
    }
    // The thread keeps a plain pointer. It stays valid because moving the unique_ptr does not move
    // the storage, and the destructor joins the thread before the members go away.
    SqliteArenaStorage* raw = storage.get();
    storage->flusher_ = std::thread([raw] { raw->flushLoop(); });
    return storage;
}

bool SqliteArenaStorage::loadBoard() {
    Lease connection(*this);
    SqliteStatement query(connection->prepare(kLoadBoard));
    std::vector<RankingBoard::Entry> entries;
    while (query.step()) {
        RankingBoard::Entry entry;
        entry.id = toUint32(query.columnInt(0));
        entry.point = toUint32(query.columnInt(1));
        entries.push_back(entry);
    }
    // step() also ends the loop on an error, so this keeps a half-read list from becoming the
    // ranking.
    if (query.failed()) return false;
    board_.reset(entries);
    return true;
}

bool SqliteArenaStorage::loadOffers() {
    Lease connection(*this);
    SqliteStatement query(connection->prepare(kLoadOffers));
    while (query.step()) {
        Offer offer;
        offer.opponentId = toUint32(query.columnInt(1));
        offer.token = toUint32(query.columnInt(2));
        offer.opponentPoint = toUint32(query.columnInt(3));
        offer.offeredAtMs = query.columnInt(4);
        // Written to offers_ alone: these come from the file, so they need no flush.
        offers_[toUint32(query.columnInt(0))] = offer;
    }
    return !query.failed();
}

void SqliteArenaStorage::flushLoop() {
    std::unique_lock<std::mutex> lock(offersMutex_);
    while (!stopping_) {
        // The wait gives up the mutex while it sleeps. Waking early does no harm, as it only
        // brings the next flush forward.
        flushWake_.wait_for(lock, std::chrono::milliseconds(kOfferFlushMs));
        // When stopping, the last flush is left to the destructor, which runs it after this thread
        // has ended.
        if (stopping_) break;
        // flushOffers() locks this mutex itself, and it is not recursive. Letting go also keeps
        // saveOffer() from waiting on the disk.
        lock.unlock();
        flushOffers();
        checkpoint();
        lock.lock();
    }
}

void SqliteArenaStorage::checkpoint() {
    // Passive, so never waiting on readers: first the bulk beside the writers, then under the
    // writer lock the few frames written meanwhile. Only a log copied to its end starts over
    // at the next write instead of growing.
    Lease connection(*this);
    auto pass = [&connection] {
        const int rc = sqlite3_wal_checkpoint_v2(connection->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // Busy only means that something else held the checkpoint back; the next round tries
        // again, so it is not logged.
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            ServerLog::error("sqlite checkpoint failed: %s", sqlite3_errmsg(connection->db));
    };
    pass();
    std::lock_guard<std::mutex> writer(writeMutex_);
    pass();
}

void SqliteArenaStorage::flushOffers() {
    {
        std::lock_guard<std::mutex> lock(offersMutex_);
        // An idle round stops here without taking a connection or holding up the writers. The map
        // is tested again after the swap, because a match may have settled in between and removed
        // the last entry.
        if (dirtyOffers_.empty()) return;
    }
    // A connection before the writer lock, as every writer takes them: holding the lock while
    // waiting on a pool that writers queued on the lock have emptied would never end.
    Lease connection(*this);
    // The writer lock before taking the offers: a settled match, which clears its offer in the
    // same transaction as the points, can then never be overtaken by an older copy of that offer.
    std::lock_guard<std::mutex> writer(writeMutex_);
    std::unordered_map<uint32_t, Offer> dirty;
    {
        std::lock_guard<std::mutex> lock(offersMutex_);
        dirty.swap(dirtyOffers_);
    }
    if (dirty.empty()) return;
    // One transaction for the whole batch costs one commit however many offers there are, and
    // stores either all of them or none.
    bool written = connection->begin();
    for (auto it = dirty.begin(); written && it != dirty.end(); ++it) {
        if (it->second.token == 0) {
            SqliteStatement clear(connection->prepare(kClearOffer));
            clear.bindInt(1, it->first);
            clear.step();
            written = !clear.failed();
        } else {
            SqliteStatement save(connection->prepare(kSaveOffer));
            save.bindInt(1, it->first);
            save.bindInt(2, it->second.opponentId);
            save.bindInt(3, it->second.token);
            save.bindInt(4, it->second.opponentPoint);
            save.bindInt(5, it->second.offeredAtMs);
            save.step();
            written = !save.failed();
        }
    }
    if (written) written = connection->commit();
    if (!written) {
        connection->rollback();
        ServerLog::error("cannot store %zu match offers; retrying", dirty.size());
        // Put back what no newer offer has replaced meanwhile.
        std::lock_guard<std::mutex> lock(offersMutex_);
        // emplace leaves an existing entry alone, which is what lets a newer offer win. The writer
        // lock is still held, so no match has settled since the swap and a used offer cannot come
        // back this way.
        for (auto& entry : dirty) dirtyOffers_.emplace(entry.first, entry.second);
    }
}

// watchedPlaces_ grows to the largest limit given to topRankingVersion(). Writers call this around
// a move on the board, with writeMutex_ held so that the places stay put between the two looks.
bool SqliteArenaStorage::onTop(uint32_t id) const {
    return board_.within(id, watchedPlaces_.load());
}

void SqliteArenaStorage::topChanged(bool touched) {
    // A player outside the places before and after the write has no more points than anyone
    // inside them, so neither the list nor its ranks can have changed.
    if (touched) version_.fetch_add(1);
}

SqliteArenaStorage::Connection* SqliteArenaStorage::acquire() {
    std::unique_lock<std::mutex> lock(poolMutex_);
    // Waits without a time limit. The condition is tested again after each wake-up, as another
    // caller may have taken the connection first.
    poolReady_.wait(lock, [this] { return !idle_.empty(); });
    // The connection returned last is lent first, so a lightly loaded server keeps using the few
    // that already have their statements prepared.
    Connection* connection = idle_.back();
    idle_.pop_back();
    return connection;
}

void SqliteArenaStorage::release(Connection* connection) {
    {
        std::lock_guard<std::mutex> lock(poolMutex_);
        idle_.push_back(connection);
    }
    // Notified after the mutex is released, so the woken thread does not run straight into it.
    poolReady_.notify_one();
}

ArenaStorage::Status SqliteArenaStorage::createAccount(const std::string& uuid,
                                                       const std::string& passwordHash, uint32_t startPoint,
                                                       uint32_t* id) {
    Lease connection(*this);
    std::lock_guard<std::mutex> writer(writeMutex_);
    SqliteStatement insert(connection->prepare(kInsertAccount));
    insert.bindText(1, uuid);
    insert.bindText(2, passwordHash);
    insert.bindInt(3, startPoint);
    insert.step();
    // A uuid that is already taken breaks the UNIQUE rule and ends here too.
    if (insert.failed()) return Status::Failed;
    // SQLite keeps this value per connection. The lease keeps other threads off this one, so it is
    // the row just inserted.
    int64_t rowId = sqlite3_last_insert_rowid(connection->db);
    // Ids must also fit a signed 32-bit integer: 2147483647 is the last one accepted.
    if (rowId <= 0 || rowId > std::numeric_limits<int32_t>::max()) return Status::Failed;
    *id = static_cast<uint32_t>(rowId);
    return Status::Ok;
}

ArenaStorage::Status SqliteArenaStorage::findAccount(uint32_t id, Account* account) {
    Lease connection(*this);
    SqliteStatement query(connection->prepare(kFindAccount));
    query.bindInt(1, id);
    // step() returns false both for no row and for an error, and failed() tells them apart. The
    // other lookups here use the same test.
    if (!query.step()) return query.failed() ? Status::Failed : Status::NotFound;
    account->id = id;
    account->uuid = query.columnText(0);
    account->passwordHash = query.columnText(1);
    return Status::Ok;
}

ArenaStorage::Status SqliteArenaStorage::loadPlayer(uint32_t id, Player* player) {
    Lease connection(*this);
    SqliteStatement query(connection->prepare(kLoadPlayer));
    query.bindInt(1, id);
    if (!query.step()) return query.failed() ? Status::Failed : Status::NotFound;
    return readPlayer(query, player) ? Status::Ok : Status::Failed;
}

// Runs an update whose parameters are the id, the value and, when extra is not null, a third
// integer. The caller must hold writeMutex_.
ArenaStorage::Status SqliteArenaStorage::updateOne(Connection& connection, const char* sql, uint32_t id,
                                                   const std::string& value, bool valueIsText,
                                                   const int64_t* extra) {
    SqliteStatement update(connection.prepare(sql));
    update.bindInt(1, id);
    if (valueIsText) {
        update.bindText(2, value);
    } else {
        update.bindBlob(2, value);
    }
    if (extra) update.bindInt(3, *extra);
    update.step();
    if (update.failed()) return Status::Failed;
    // SQLite counts the rows that matched, even if the stored value stays the same. Saving an
    // unchanged name is therefore Ok, and zero means that no account has the id.
    return sqlite3_changes(connection.db) == 0 ? Status::NotFound : Status::Ok;
}

ArenaStorage::Status SqliteArenaStorage::updateName(uint32_t id, const std::string& name) {
    Lease connection(*this);
    std::lock_guard<std::mutex> writer(writeMutex_);
    Status status = updateOne(*connection, kUpdateName, id, name, true, nullptr);
    // A name does not move anyone, so one look at the board is enough here.
    if (status == Status::Ok) topChanged(onTop(id));
    return status;
}

ArenaStorage::Status SqliteArenaStorage::updateItems(uint32_t id, const std::vector<ItemInfo>& items) {
    Lease connection(*this);
    const std::string packed = MsgpackUtility::pack(items);
    std::lock_guard<std::mutex> writer(writeMutex_);
    // The version is left alone, because ranking rows carry no items.
    return updateOne(*connection, kUpdateItems, id, packed, false, nullptr);
}

ArenaStorage::Status SqliteArenaStorage::updateParty(uint32_t id, const std::vector<CharacterInfo>& party) {
    // Only a full party puts a player on the ranking; a smaller one takes the player off it.
    const int64_t ranked = party.size() == kPartySize ? 1 : 0;
    const std::string packed = MsgpackUtility::pack(party);
    Lease connection(*this);
    // Held until the board is moved too, so that the version sees places no other write changes.
    std::lock_guard<std::mutex> writer(writeMutex_);
    Status status = updateOne(*connection, kUpdateParty, id, packed, false, &ranked);
    if (status != Status::Ok) return status;
    // The file is already changed but the board is not, so this still sees the old place.
    const bool wasOnTop = onTop(id);
    if (ranked) {
        // The board needs the points, which the caller did not pass. Writers are locked out, so
        // the value read here is still right when the board takes it.
        SqliteStatement point(connection->prepare(kLoadPoint));
        point.bindInt(1, id);
        if (!point.step()) return Status::Failed;
        board_.set(id, toUint32(point.columnInt(0)));
    } else {
        board_.remove(id);
    }
    // The first test catches a player leaving the watched places, the second one entering them.
    topChanged(wasOnTop || onTop(id));
    return Status::Ok;
}

// Answered from the board in memory without touching the file; an unranked player gets -1.
ArenaStorage::Status SqliteArenaStorage::rankOf(const Player& player, int32_t* rank) {
    *rank = player.ranked ? board_.rankOf(player.point) : -1;
    return Status::Ok;
}

// Turns places on the board into full rows, in the order given. Ranks come from the board and the
// rest from the file, so a write that lands between the two can show in one and not yet in the
// other.
ArenaStorage::Status SqliteArenaStorage::loadRanking(const std::vector<RankingBoard::Entry>& entries,
                                                     std::vector<RankingUserInfo>* out) {
    out->clear();
    out->reserve(entries.size());
    Lease connection(*this);
    ReadTransaction snapshot(*connection);
    for (const RankingBoard::Entry& entry : entries) {
        SqliteStatement query(connection->prepare(kLoadRankingRow));
        query.bindInt(1, entry.id);
        if (!query.step()) {
            if (query.failed()) return Status::Failed;
            // An id without a row is passed over, so the result can be shorter than the list of
            // entries.
            continue;
        }
        Player player;
        if (!readPlayer(query, &player)) return Status::Failed;
        RankingUserInfo ranked;
        ranked.user = toUserInfo(player, entry.rank);
        ranked.characters = std::move(player.party);
        out->push_back(std::move(ranked));
    }
    return Status::Ok;
}

ArenaStorage::Status SqliteArenaStorage::topRanking(std::size_t limit, std::vector<RankingUserInfo>* out) {
    return loadRanking(board_.window(0, limit), out);
}

uint64_t SqliteArenaStorage::topRankingVersion(std::size_t limit) {
    if (limit > watchedPlaces_.load()) {
        // Writes below the places watched so far left the version alone.
        std::lock_guard<std::mutex> writer(writeMutex_);
        // Tested again under the lock, since another caller may have raised it meanwhile. It never
        // shrinks: going from 50 to 100 raises the version once, and asking for 50 again changes
        // nothing.
        if (limit > watchedPlaces_.load()) {
            watchedPlaces_.store(limit);
            version_.fetch_add(1);
        }
    }
    return version_.load();
}

ArenaStorage::Status SqliteArenaStorage::rankingAround(const Player& player, std::size_t eachSide,
                                                       std::vector<RankingUserInfo>* out) {
    const std::size_t place = board_.placeOf(player.id, player.point);
    // Avoids wrapping below zero near the top. With three on each side, a ranked player at place
    // 10 gets a window of 7 from place 7, and one at place 1 gets 5 from place 0. An unranked
    // player has no row of their own, so the count is one less.
    const std::size_t first = place > eachSide ? place - eachSide : 0;
    const std::size_t count = (place - first) + eachSide + (player.ranked ? 1 : 0);
    return loadRanking(board_.window(first, count), out);
}

ArenaStorage::Status SqliteArenaStorage::opponentCandidates(const Player& player, std::size_t eachSide,
                                                            std::vector<Player>* out) {
    out->clear();
    Lease connection(*this);
    // Both queries see the same state, so a player whose points change between them is neither
    // listed twice nor missed.
    ReadTransaction snapshot(*connection);
    // The result holds up to eachSide players with equal or more points, nearest first, then up to
    // as many with fewer, again nearest first.
    for (const char* sql : {kCandidatesAbove, kCandidatesBelow}) {
        SqliteStatement query(connection->prepare(sql));
        query.bindInt(1, player.point);
        query.bindInt(2, player.id);
        query.bindInt(3, static_cast<int64_t>(eachSide));
        while (query.step()) {
            Player candidate;
            if (!readPlayer(query, &candidate)) return Status::Failed;
            out->push_back(std::move(candidate));
        }
        if (query.failed()) return Status::Failed;
    }
    return Status::Ok;
}

// Touches memory only and returns without waiting for the file; flushOffers() writes the offer
// later.
ArenaStorage::Status SqliteArenaStorage::saveOffer(uint32_t playerId, const Offer& offer) {
    if (offer.token == 0) return Status::Failed;  // 0 marks a cleared offer
    Offer stamped = offer;
    // Replaces any time the caller filled in, so the minimum age is measured by the server's
    // clock.
    stamped.offeredAtMs = nowMs();
    std::lock_guard<std::mutex> lock(offersMutex_);
    offers_[playerId] = stamped;
    // Keyed by player, so several offers between two flushes cost one write, that of the latest.
    dirtyOffers_[playerId] = stamped;
    return Status::Ok;
}

// Checks the reported result against the open offer, works out the new points with the rule and
// stores both sides in one transaction. Memory is changed only after the commit, so a failure on
// the way leaves the offer, the board and the file as they were.
ArenaStorage::Status SqliteArenaStorage::settleMatch(uint32_t playerId, uint32_t opponentId, uint32_t token,
                                                     bool playerWon, int64_t minAgeMs,
                                                     const RatingRule& rule) {
    Lease connection(*this);
    std::lock_guard<std::mutex> writer(writeMutex_);
    if (!connection->begin()) return Status::Failed;
    auto fail = [&connection](Status status) {
        connection->rollback();
        return status;
    };

    Offer pending;
    {
        std::lock_guard<std::mutex> lock(offersMutex_);
        auto found = offers_.find(playerId);
        // Covers a missing offer, another opponent and an old token. A result sent twice also ends
        // here, because the first one removed the offer.
        if (found == offers_.end() || found->second.opponentId != opponentId ||
            found->second.token != token) {
            return fail(Status::Conflict);
        }
        // The offer stays open, so the same result can be sent again later. With a minimum of 3000
        // ms, an offer made at 10000 is refused at 12000 and accepted from 13000.
        if (nowMs() - found->second.offeredAtMs < minAgeMs) return fail(Status::TooSoon);
        pending = found->second;
    }
    uint32_t playerPoint = 0;
    // Opponent 0 is no account, so there is nothing to read and the points noted in the offer
    // count. For a real opponent they are replaced below by the current ones.
    uint32_t opponentPoint = pending.opponentPoint;
    {
        SqliteStatement point(connection->prepare(kLoadPoint));
        point.bindInt(1, playerId);
        if (!point.step()) return fail(point.failed() ? Status::Failed : Status::NotFound);
        playerPoint = toUint32(point.columnInt(0));
    }
    if (opponentId != 0) {
        SqliteStatement point(connection->prepare(kLoadPoint));
        point.bindInt(1, opponentId);
        // A missing player is NotFound, but a missing opponent means the offer no longer fits the
        // accounts and counts as a conflict.
        if (!point.step()) return fail(point.failed() ? Status::Failed : Status::Conflict);
        opponentPoint = toUint32(point.columnInt(0));
    }

    // Start as the old values, so a rule that leaves one of them alone keeps those points.
    uint32_t newPlayerPoint = playerPoint;
    uint32_t newOpponentPoint = opponentPoint;
    rule(playerPoint, opponentPoint, playerWon, &newPlayerPoint, &newOpponentPoint);
    {
        SqliteStatement update(connection->prepare(kSettlePlayer));
        update.bindInt(1, playerId);
        update.bindInt(2, newPlayerPoint);
        update.bindInt(3, playerWon ? 1 : 0);
        update.bindInt(4, playerWon ? 0 : 1);
        update.step();
        if (update.failed()) return fail(Status::Failed);
    }
    if (opponentId != 0) {
        SqliteStatement update(connection->prepare(kSettleOpponent));
        // Wins and losses are the mirror of the player's. An offer the opponent has open is not
        // touched, so they can still finish their own match.
        update.bindInt(1, opponentId);
        update.bindInt(2, newOpponentPoint);
        update.bindInt(3, playerWon ? 0 : 1);
        update.bindInt(4, playerWon ? 1 : 0);
        update.step();
        if (update.failed()) return fail(Status::Failed);
    }
    // commit() has already rolled back when it fails, so fail() is not needed here.
    if (!connection->commit()) return Status::Failed;
    {
        // The file has no offer now; so neither may memory, nor a pending write.
        std::lock_guard<std::mutex> lock(offersMutex_);
        auto found = offers_.find(playerId);
        // saveOffer() does not wait for the writer lock, so the player may have received a new
        // offer during the commit. Comparing tokens removes only the one just settled.
        if (found != offers_.end() && found->second.token == pending.token) offers_.erase(found);
        auto dirty = dirtyOffers_.find(playerId);
        if (dirty != dirtyOffers_.end() && dirty->second.token == pending.token) dirtyOffers_.erase(dirty);
    }
    // Read before the board moves and again after it, for both players, since either of them may
    // enter or leave the watched places.
    const bool wasOnTop = onTop(playerId) || (opponentId != 0 && onTop(opponentId));
    board_.update(playerId, newPlayerPoint);
    if (opponentId != 0) board_.update(opponentId, newOpponentPoint);
    topChanged(wasOnTop || onTop(playerId) || (opponentId != 0 && onTop(opponentId)));
    return Status::Ok;
}
