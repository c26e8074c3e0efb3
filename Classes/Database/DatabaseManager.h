#pragma once

#include <string>

#include "Database/CoreDatabase.h"

// Decides at start-up whether each database must be built or rebuilt, and refuses to play on
// data it cannot trust.
class DatabaseManager {
public:
    // Builds the user database once and the master database for every new app version, and
    // again whenever the master file is missing, damaged or built from another script. False
    // when the game cannot start: getFailure() says why; a damaged user file is left untouched.
    // A failed build is not recorded, so the next launch retries it.
    static bool createDB();
    // Called after the master database was rebuilt; the managers load lazily, so nothing to do.
    static void reloadMData();

    // Why the last createDB() failed, for the player and the log ("" after a success).
    static const std::string& getFailure();
    // True when the last createDB() found a built user database while the settings had lost
    // the record of it (the settings file was deleted or damaged).
    static bool settingsWereLost();

private:
    enum class FileState { Empty, Healthy, Damaged };

    static bool openUserData();
    static void useWriteAheadLog();
    // `emptied`: the master file was already replaced by an empty one, to be built. `digest`:
    // the shipped script's.
    static bool openMasterData(bool emptied, const std::string& digest);
    // The settings record a master built by this version from the script of `digest`.
    static bool masterIsCurrent(const std::string& digest);
    // Records the master file as it is now as whole.
    static void recordMasterStamp();
    // Runs the build script in one transaction; rolled back unless all of it succeeded.
    static bool buildDatabase(CoreDatabase::DB_TYPE type);
    // Reads every page's structure unless `quick`: then only that the file opens with its key
    // and holds tables.
    static FileState inspect(CoreDatabase::DB_TYPE type, bool quick = false);
    // Size, inode and modification times of the database file; "" when it cannot be read. Any
    // write to the file, truncation or replacement changes it.
    static std::string fileStamp(CoreDatabase::DB_TYPE type);
    // A digest of the shipped build script, "" when it cannot be read.
    static std::string scriptDigest(CoreDatabase::DB_TYPE type);
    static bool fail(const std::string& reason);
};
