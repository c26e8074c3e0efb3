#pragma once

#include "Database/CoreDatabase.h"

// Decides at start-up whether each database must be built or rebuilt.
class DatabaseManager {
public:
    // Builds the user database once and the master database for every new app version.
    // A build is recorded only when its script ran without error, so a failed one is retried.
    static void createDB();
    // Called after the master database was rebuilt; the managers load lazily, so nothing to do.
    static void reloadMData();

private:
    // Runs the build script in one transaction; rolled back unless all of it succeeded.
    static bool buildDatabase(CoreDatabase::DB_TYPE type);
};
