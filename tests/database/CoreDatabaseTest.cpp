/*
 * Checks the two encrypted databases, MDATA and IDATA, on real files: their keys, statements,
 * transactions and scripts. The tests write through the single CoreDatabase instance and read back
 * with the fixture's firstInt() and countRows(), or with a bare SQLite handle where the file
 * itself is in question. The instance and the fixture's log carry state from call to call, so the
 * expected error counts depend on the order of the calls: a repeated failure is logged once, until
 * a successful write ends the run. Tests that inspect or damage a file from outside call
 * relaunch() first.
 */
#include <sqlcipher/sqlite3.h>
#include <stdlib.h>

#include <fstream>

#include "Common/GameSecrets.h"
#include "Database/CoreDatabase.h"
#include "DatabaseTestEnv.h"

namespace {

class CoreDatabaseTest : public DatabaseTestEnv {
protected:
    // Asks for the instance on every use, so no test holds a pointer to it across relaunch().
    CoreDatabase* db() { return CoreDatabase::getInstance(); }
};

// Opens a file as plain SQLite, without any key, and returns the result of reading its schema.
int plainReadResult(const std::string& path) {
    sqlite3* plain = nullptr;
    // SQLite opens files lazily, so this call succeeds even on an encrypted file. Only the query
    // on sqlite_master reads the file and brings out the real result.
    sqlite3_open_v2(path.c_str(), &plain, SQLITE_OPEN_READONLY, nullptr);
    const int rc = sqlite3_exec(plain, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    // Also needed after a failed query; for a null handle it does nothing.
    sqlite3_close(plain);
    return rc;
}

// Writes a value to each file and then looks at the files in three ways: without a key, through
// the wrapper, and with the other file's passphrase.
TEST_F(CoreDatabaseTest, FilesAreEncryptedWithTheirOwnPassphrases) {
    for (auto type : {CoreDatabase::MDATA, CoreDatabase::IDATA}) {
        ASSERT_TRUE(db()->queryExcute("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (7);", type));
    }
    // The file names are fixed, because under another name the wrapper would not find a file
    // already on the device.
    EXPECT_EQ(db()->getDBFilePath(CoreDatabase::MDATA), dataDir_ + "mFonm0y8w3");
    EXPECT_EQ(db()->getDBFilePath(CoreDatabase::IDATA), dataDir_ + "6LkLBAqU4r");
    EXPECT_EQ(db()->getCipherKey(CoreDatabase::MDATA), GameSecrets::masterPassphrase());
    EXPECT_EQ(db()->getCipherKey(CoreDatabase::IDATA), GameSecrets::userPassphrase());
    // 5 is neither database type; such a value gets the user passphrase.
    EXPECT_EQ(db()->getCipherKey(static_cast<CoreDatabase::DB_TYPE>(5)), GameSecrets::userPassphrase());
    // From here on the files are opened anew, so the 7 read below has come back through the
    // encryption.
    relaunch();

    for (auto type : {CoreDatabase::MDATA, CoreDatabase::IDATA}) {
        const std::string path = db()->getDBFilePath(type);
        // SQLite returns NOTADB when the start of the file is not a readable database header,
        // which is how an encrypted file looks without its key.
        EXPECT_EQ(plainReadResult(path), SQLITE_NOTADB) << path;
        EXPECT_EQ(firstInt("SELECT a FROM t", type), 7);
    }
    // Each file is keyed with its own passphrase: the user file does not open with the master one.
    sqlite3* crossed = nullptr;
    sqlite3_open_v2(db()->getDBFilePath(CoreDatabase::IDATA).c_str(), &crossed, SQLITE_OPEN_READONLY,
                    nullptr);
    const std::string wrong = GameSecrets::masterPassphrase();
    // The key has to be set before the first read. The call does not test the passphrase, so a
    // wrong one shows only in the query that follows.
    sqlite3_key(crossed, wrong.data(), static_cast<int>(wrong.size()));
    EXPECT_EQ(sqlite3_exec(crossed, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr),
              SQLITE_NOTADB);
    sqlite3_close(crossed);
    // The failures provoked above went through bare handles, so the wrapper has nothing to report.
    EXPECT_TRUE(errors().empty());
}

// Follows the error log through a fixed sequence of failures and successes, so each expected size
// builds on the calls before it.
TEST_F(CoreDatabaseTest, StatementsRowsAndFailures) {
    ASSERT_TRUE(
        db()->queryExcute("CREATE TABLE t (a INTEGER, b TEXT); INSERT INTO t VALUES (1, 'x');"
                          "INSERT INTO t VALUES (2, NULL);",
                          CoreDatabase::IDATA));
    EXPECT_EQ(countRows("SELECT * FROM t", CoreDatabase::IDATA), 2);
    EXPECT_EQ(countRows("SELECT * FROM t", CoreDatabase::MDATA), -1);  // the other database has no such table
    EXPECT_TRUE(errors().empty());                                     // a failed select logs nothing
    // Passing on the null of a failed select is allowed and looks like an empty result.
    EXPECT_EQ(db()->existNext(nullptr), nullptr);

    EXPECT_FALSE(db()->queryExcute("INSERT INTO missing VALUES (1);", CoreDatabase::IDATA));
    // One failed write gives two lines: SQLite's reason, then the wrapper's own line with the
    // function name.
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_NE(errors()[0].find("no such table: missing"), std::string::npos);  // SQLite's reason, once
    EXPECT_NE(errors()[1].find("CoreDatabase"), std::string::npos);
    EXPECT_NE(errors()[1].find("function:queryExcute line:"), std::string::npos);
    EXPECT_EQ(db()->getLastError(CoreDatabase::IDATA), "no such table: missing");

    // The same failure again is not news; a stored write ends the run of failures.
    EXPECT_FALSE(db()->queryExcute("INSERT INTO missing VALUES (2);", CoreDatabase::IDATA));
    // The values differ, but the reason is the same, so the log stays at two lines.
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_TRUE(db()->queryExcute("INSERT INTO t VALUES (3, 'y');", CoreDatabase::IDATA));
    // A successful write also clears the stored error text.
    EXPECT_EQ(db()->getLastError(CoreDatabase::IDATA), "");
    EXPECT_FALSE(db()->queryExcute("INSERT INTO missing VALUES (3);", CoreDatabase::IDATA));
    // The insert of 3 ended the run, so the same failure counts as new and adds its two lines
    // again: 2 + 2 = 4.
    EXPECT_EQ(errors().size(), 4u);
}

TEST_F(CoreDatabaseTest, LastInsertIdIsTheRowJustInserted) {
    ASSERT_TRUE(
        db()->queryExcute("CREATE TABLE t (id INTEGER PRIMARY KEY, a INTEGER);", CoreDatabase::IDATA));
    // Starts at a value that no insert returns, so a call that left it untouched would be noticed.
    int id = -1;
    for (int expected = 1; expected <= 3; ++expected) {
        ASSERT_TRUE(db()->queryExcute("INSERT INTO t (a) VALUES (5);", CoreDatabase::IDATA));
        ASSERT_TRUE(db()->getLastInsertId(&id, CoreDatabase::IDATA));
        EXPECT_EQ(id, expected);
    }
    // With an id given in the statement, that id is reported and not the next number, 4.
    ASSERT_TRUE(db()->queryExcute("INSERT INTO t (id, a) VALUES (40, 5);", CoreDatabase::IDATA));
    ASSERT_TRUE(db()->getLastInsertId(&id, CoreDatabase::IDATA));
    EXPECT_EQ(id, 40);
    // Without a place for the result the call reports failure.
    EXPECT_FALSE(db()->getLastInsertId(nullptr, CoreDatabase::IDATA));
}

// Texts passed as parameters must come back byte for byte, whatever characters they hold.
TEST_F(CoreDatabaseTest, BoundTextsAreStoredVerbatim) {
    ASSERT_TRUE(
        db()->queryExcute("CREATE TABLE u (id INTEGER, name TEXT, pass TEXT);"
                          "INSERT INTO u VALUES (1, '0', '');",
                          CoreDatabase::IDATA));
    // Pasted into the statement, this text would end the literal and drop the table; as a bound
    // value it is only data.
    const std::string hostile = "x'); DROP TABLE u; --";
    // The length is given because the constructor would otherwise stop at the zero byte and keep
    // only "a".
    const std::string withZero("a\0b", 3);
    ASSERT_TRUE(db()->queryExcuteWithTexts("UPDATE u SET name = ?1, pass = ?2 WHERE id = 1",
                                           {hostile, withZero}, CoreDatabase::IDATA));
    sqlite3_stmt* stmt = db()->select("SELECT name, pass FROM u", CoreDatabase::IDATA);
    ASSERT_TRUE(db()->existNext(stmt));
    EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), hostile);
    // Built with the byte count, since a comparison by C string would end at the embedded zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                          sqlite3_column_bytes(stmt, 1)),
              withZero);
    // The column texts belong to the statement and are gone after this call, so the comparisons
    // come first.
    CoreDatabase::finalize(stmt);

    // More placeholders than texts would store NULLs silently: refused.
    EXPECT_FALSE(
        db()->queryExcuteWithTexts("UPDATE u SET name = ?1, pass = ?2", {"only"}, CoreDatabase::IDATA));
    EXPECT_EQ(errorCount("function:queryExcuteWithTexts"), 1);
    // This fails for another reason, a missing table, so it is logged although the write before it
    // failed as well.
    EXPECT_FALSE(db()->queryExcuteWithTexts("UPDATE nope SET a = ?1", {"v"}, CoreDatabase::IDATA));
    EXPECT_EQ(errorCount("function:queryExcuteWithTexts"), 2);
}

// Runs one UPDATE text again and again with different numbers: after a refused call, inside a
// transaction, and after its file has been replaced.
TEST_F(CoreDatabaseTest, KeptStatementsRunAgainWithNewNumbersAndNeverHoldAClosedFile) {
    ASSERT_TRUE(db()->queryExcute("CREATE TABLE c (id INTEGER PRIMARY KEY, n INTEGER);"
                                  "INSERT INTO c VALUES (1, 0), (2, 0);",
                                  CoreDatabase::IDATA));
    const std::string add = "UPDATE c SET n = n + ?1 WHERE id = ?2";
    // The id is 1 + i % 2, so i = 2 and 4 go to row 1 (2 + 4 = 6) and i = 1 and 3 to row 2 (1 + 3
    // = 4).
    for (int i = 1; i <= 4; ++i) ASSERT_TRUE(db()->queryExcuteWithInts(add, {i, 1 + i % 2}, CoreDatabase::IDATA));
    EXPECT_EQ(firstInt("SELECT n FROM c WHERE id = 1", CoreDatabase::IDATA), 6);
    EXPECT_EQ(firstInt("SELECT n FROM c WHERE id = 2", CoreDatabase::IDATA), 4);
    // One number short would write NULL: refused, and the statement stays usable.
    EXPECT_FALSE(db()->queryExcuteWithInts(add, {5}, CoreDatabase::IDATA));
    EXPECT_EQ(errorCount("function:queryExcuteWithInts"), 1);
    EXPECT_FALSE(db()->queryExcuteWithInts("UPDATE nope SET a = ?1", {1}, CoreDatabase::IDATA));
    ASSERT_TRUE(db()->queryExcuteWithInts(add, {10, 2}, CoreDatabase::IDATA));
    // 4 + 10 = 14: the 5 from the refused call was neither added nor left behind in the statement.
    EXPECT_EQ(firstInt("SELECT n FROM c WHERE id = 2", CoreDatabase::IDATA), 14);
    // A write inside a transaction is undone with it, the kept statement included.
    ASSERT_TRUE(db()->beginTransaction(CoreDatabase::IDATA));
    ASSERT_TRUE(db()->queryExcuteWithInts(add, {100, 1}, CoreDatabase::IDATA));
    ASSERT_TRUE(db()->excuteRollback(CoreDatabase::IDATA));
    EXPECT_EQ(firstInt("SELECT n FROM c WHERE id = 1", CoreDatabase::IDATA), 6);

    // The kept statements go with their connection: the file is really gone and made anew.
    const std::string path = db()->getDBFilePath(CoreDatabase::IDATA);
    // The statement has been used on this connection, and an unfinished one would hinder closing
    // it, so the removal has to let go of it first.
    ASSERT_TRUE(db()->removeFile(CoreDatabase::IDATA));
    EXPECT_FALSE(std::ifstream(path).good());
    ASSERT_TRUE(db()->newFile(CoreDatabase::IDATA));
    EXPECT_FALSE(db()->queryExcuteWithInts(add, {1, 1}, CoreDatabase::IDATA));  // no table c in the new file
    // The new file has an empty schema, and the failed statement before this has not changed that.
    EXPECT_EQ(countRows("SELECT * FROM sqlite_master", CoreDatabase::IDATA), 0);
}

// setFailingWrite(n) makes the n-th write from then on fail and sets the counter back to 0. All
// three write methods share that counter.
TEST_F(CoreDatabaseTest, FailingWriteSeam) {
    ASSERT_TRUE(db()->queryExcute("CREATE TABLE t (a INTEGER);", CoreDatabase::IDATA));
    db()->setFailingWrite(2);
    EXPECT_EQ(db()->getWriteCount(), 0);
    // Opening the transaction does not count as a write, so the first insert is number 1 and the
    // bound one number 2.
    db()->beginTransaction(CoreDatabase::IDATA);
    EXPECT_TRUE(db()->queryExcute("INSERT INTO t VALUES (1);", CoreDatabase::IDATA));
    EXPECT_FALSE(db()->queryExcuteWithTexts("INSERT INTO t VALUES (?1);", {"2"}, CoreDatabase::IDATA));
    EXPECT_EQ(errorCount("function:queryExcuteWithTexts"), 1);
    EXPECT_TRUE(db()->queryExcute("INSERT INTO t VALUES (3);", CoreDatabase::IDATA));  // only the n-th fails
    db()->setFailingWrite(1);
    EXPECT_FALSE(db()->queryExcuteWithInts("INSERT INTO t VALUES (?1);", {5}, CoreDatabase::IDATA));
    EXPECT_EQ(errorCount("function:queryExcuteWithInts"), 1);
    db()->endTransaction(CoreDatabase::IDATA);
    // The refused write is counted, the commit is not.
    EXPECT_EQ(db()->getWriteCount(), 1);
    // Of 1, 2, 3 and 5 only 1 and 3 were stored, so the sum is 4.
    EXPECT_EQ(firstInt("SELECT sum(a) FROM t", CoreDatabase::IDATA), 4);  // the failed write did nothing

    // 0 switches the failures off, but the writes are still counted.
    db()->setFailingWrite(0);
    clearLog();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(db()->queryExcute("INSERT INTO t VALUES (9);", CoreDatabase::IDATA));
    EXPECT_EQ(db()->getWriteCount(), 3);
    EXPECT_TRUE(errors().empty());
}

struct UnreadableCase {
    // Becomes part of the test's name, so only letters, digits and underscores are allowed.
    const char* name;
    bool garbageFile;  // else the passphrase changes
};

// WithParamInterface adds the parameter to a fixture that already exists, where TestWithParam
// would bring in a second test base class.
class CoreDatabaseUnreadableTest : public CoreDatabaseTest,
                                   public ::testing::WithParamInterface<UnreadableCase> {
protected:
    // The environment belongs to the whole process, so a passphrase left in it would reach the
    // tests that run afterwards.
    void TearDown() override {
        unsetenv("MARBLEWISP_USER_PASSPHRASE");
        CoreDatabaseTest::TearDown();
    }
};

// Stores a good file, makes it unreadable while it is closed, and then checks that statements fail
// and that the log stays short.
TEST_P(CoreDatabaseUnreadableTest, FailsEveryStatementAndSaysSoOnce) {
    ASSERT_TRUE(
        db()->queryExcute("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1);", CoreDatabase::IDATA));
    const std::string path = db()->getDBFilePath(CoreDatabase::IDATA);
    // The file must not be open while it is changed: the next access then opens it again and meets
    // the new contents or the new passphrase.
    relaunch();
    if (GetParam().garbageFile) {
        // Replaces the whole file with bytes that form no SQLite header.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(4096, '\x5a');
    } else {
        // The last argument, 1, lets the call replace a value that is already set.
        setenv("MARBLEWISP_USER_PASSPHRASE",
               "0000000000000000000000000000000000000000000000000000000000000000", 1);
    }

    EXPECT_EQ(db()->select("SELECT * FROM t", CoreDatabase::IDATA), nullptr);
    EXPECT_FALSE(db()->queryExcute("INSERT INTO t VALUES (2);", CoreDatabase::IDATA));
    EXPECT_FALSE(db()->queryExcute("INSERT INTO t VALUES (3);", CoreDatabase::IDATA));

    // Three calls have failed by now, yet the state of the file is reported a single time.
    EXPECT_EQ(errorCount("unreadable"), 1);
    EXPECT_EQ(errorCount(path), 1);
    // The second failed write is the same failure going on: reported once.
    EXPECT_EQ(errorCount("function:queryExcute line:"), 1);
    // The log must not give away the passphrase, not even when it is the reason for the failure.
    for (const auto& line : errors())
        EXPECT_EQ(line.find(db()->getCipherKey(CoreDatabase::IDATA)), std::string::npos);
    // The other database is unaffected.
    EXPECT_TRUE(db()->queryExcute("CREATE TABLE m (a INTEGER);", CoreDatabase::MDATA));
}

// The last argument names the cases after their name field; without it they would be numbered 0
// and 1.
INSTANTIATE_TEST_SUITE_P(Cases, CoreDatabaseUnreadableTest,
                         ::testing::Values(UnreadableCase{"WrongPassphrase", false},
                                           UnreadableCase{"GarbageFile", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Removes and remakes one database and checks that the other keeps its table.
TEST_F(CoreDatabaseTest, RemoveFileThenNewFileGivesAnEmptyDatabase) {
    ASSERT_TRUE(db()->queryExcute("CREATE TABLE t (a INTEGER);", CoreDatabase::MDATA));
    ASSERT_TRUE(db()->queryExcute("CREATE TABLE keep (a INTEGER);", CoreDatabase::IDATA));
    EXPECT_TRUE(db()->removeFile(CoreDatabase::MDATA));
    EXPECT_EQ(db()->getDB(CoreDatabase::MDATA), nullptr);
    EXPECT_FALSE(std::ifstream(db()->getDBFilePath(CoreDatabase::MDATA)).good());
    // A select on a removed database gives null and does not bring the file back.
    EXPECT_EQ(db()->select("SELECT * FROM t", CoreDatabase::MDATA), nullptr);

    ASSERT_TRUE(db()->newFile(CoreDatabase::MDATA));
    EXPECT_EQ(countRows("SELECT * FROM sqlite_master", CoreDatabase::MDATA), 0);
    // 0 means that the table is still there without rows; a missing table would give -1.
    EXPECT_EQ(countRows("SELECT * FROM keep", CoreDatabase::IDATA), 0);
    EXPECT_TRUE(db()->removeFile(CoreDatabase::MDATA));  // already closed and gone is still success
    // The call before this removed the file made by newFile(), so this one finds nothing to delete
    // and must still succeed.
    EXPECT_TRUE(db()->removeFile(CoreDatabase::MDATA));
}

// The database type passed to excuteFromFilepath() also selects the key that unscrambles the
// script.
TEST_F(CoreDatabaseTest, ScriptsAreUnscrambledWithTheirDatabasesKey) {
    writeScript("m.sql", "CREATE TABLE m (a INTEGER); INSERT INTO m VALUES (11);",
                GameSecrets::masterScriptKey());
    writeScript("u.sql", "CREATE TABLE u (a INTEGER); INSERT INTO u VALUES (12);",
                GameSecrets::userScriptKey());
    db()->excuteFromFilepath("m.sql", CoreDatabase::MDATA);
    db()->excuteFromFilepath("u.sql", CoreDatabase::IDATA);
    EXPECT_EQ(firstInt("SELECT a FROM m", CoreDatabase::MDATA), 11);
    EXPECT_EQ(firstInt("SELECT a FROM u", CoreDatabase::IDATA), 12);
    EXPECT_TRUE(errors().empty());

    db()->excuteFromFilepath("absent.sql", CoreDatabase::IDATA);
    // An absent file is reported by the script loader itself, whereas the wrongly keyed script
    // below gets as far as queryExcute() and fails there.
    EXPECT_EQ(errorCount("function:excuteFromFilepath"), 1);
    // A script scrambled with the other key is gibberish to SQLite.
    db()->excuteFromFilepath("m.sql", CoreDatabase::IDATA);
    EXPECT_EQ(errorCount("function:queryExcute line:"), 1);
}

}  // namespace

namespace {

// Nesting as the rules use it: an operation that opens a transaction inside another becomes
// its savepoint; its own failure undoes only its rows, and only the outermost commit stores.
TEST_F(CoreDatabaseTest, NestedTransactionsNeverCommitTheOuterOneEarly) {
    // Created outside any transaction, so the table outlives the rollbacks below and its rows can
    // still be counted.
    ASSERT_TRUE(db()->queryExcute("CREATE TABLE t (a INTEGER);", CoreDatabase::IDATA));
    ASSERT_TRUE(db()->beginTransaction(CoreDatabase::IDATA));
    ASSERT_TRUE(db()->queryExcute("INSERT INTO t VALUES (1);", CoreDatabase::IDATA));

    // The second begin raises the depth to 2 and does not start a separate transaction.
    ASSERT_TRUE(db()->beginTransaction(CoreDatabase::IDATA));
    ASSERT_TRUE(db()->queryExcute("INSERT INTO t VALUES (2);", CoreDatabase::IDATA));
    // Closes only the inner level; row 2 now shares the fate of the outer transaction.
    EXPECT_TRUE(db()->endTransaction(CoreDatabase::IDATA));
    ASSERT_TRUE(db()->beginTransaction(CoreDatabase::IDATA));
    ASSERT_TRUE(db()->queryExcute("INSERT INTO t VALUES (3);", CoreDatabase::IDATA));
    // Undoes row 3 alone, which leaves rows 1 and 2 and a depth of 1.
    EXPECT_TRUE(db()->excuteRollback(CoreDatabase::IDATA));
    EXPECT_EQ(db()->getTransactionDepth(CoreDatabase::IDATA), 1);
    EXPECT_EQ(countRows("SELECT * FROM t", CoreDatabase::IDATA), 2);

    // Nothing is stored yet: the outer rollback takes the inner commit with it.
    EXPECT_TRUE(db()->excuteRollback(CoreDatabase::IDATA));
    EXPECT_EQ(countRows("SELECT * FROM t", CoreDatabase::IDATA), 0);
    EXPECT_EQ(db()->getTransactionDepth(CoreDatabase::IDATA), 0);
    // Without an open transaction there is nothing to commit, and the call says so by returning
    // false.
    EXPECT_FALSE(db()->endTransaction(CoreDatabase::IDATA));  // none open
}

TEST_F(CoreDatabaseTest, ARefusedCommitReportsFailureAndStoresNothing) {
    ASSERT_TRUE(db()->queryExcute("CREATE TABLE t (a INTEGER);", CoreDatabase::IDATA));
    // Makes the first commit after this call fail.
    db()->setFailingCommit(1);
    ASSERT_TRUE(db()->beginTransaction(CoreDatabase::IDATA));
    ASSERT_TRUE(db()->queryExcute("INSERT INTO t VALUES (1);", CoreDatabase::IDATA));
    EXPECT_FALSE(db()->endTransaction(CoreDatabase::IDATA));
    // The refused commit has to close the transaction as well; otherwise the next begin would only
    // nest inside it.
    EXPECT_EQ(db()->getTransactionDepth(CoreDatabase::IDATA), 0);
    EXPECT_NE(db()->getLastError(CoreDatabase::IDATA), "");
    EXPECT_EQ(countRows("SELECT * FROM t", CoreDatabase::IDATA), 0);
    EXPECT_EQ(errorCount("function:endTransaction"), 1);

    // The connection is usable again at once.
    ASSERT_TRUE(db()->beginTransaction(CoreDatabase::IDATA));
    ASSERT_TRUE(db()->queryExcute("INSERT INTO t VALUES (2);", CoreDatabase::IDATA));
    EXPECT_TRUE(db()->endTransaction(CoreDatabase::IDATA));
    // Only the 2 is there: the row of the refused commit has not slipped in with the later one.
    EXPECT_EQ(countRows("SELECT * FROM t", CoreDatabase::IDATA), 1);
    // Switches the failure off again, because the setting sits in the shared instance.
    db()->setFailingCommit(0);
}

}  // namespace
