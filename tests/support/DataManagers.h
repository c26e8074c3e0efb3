#pragma once

// Every user and master data manager deleted, so that the next use loads from the database.
void deleteDataManagers();
// The managers, the database connections and the settings store dropped, as a new launch of
// the app finds them.
void resetDatabaseSingletons();
