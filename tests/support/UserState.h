#pragma once

#include <string>

// Every user table as text, one line a row, in one format for memory and database, so a test
// can compare memory, database and an earlier state.
class UserState {
public:
    // ById sorts every list as the database query does; AsHeld keeps the managers' own order of
    // characters, items, quests, missions and records, to compare memory with a reload.
    enum class Order { ById, AsHeld };

    // From the user managers' memory.
    static std::string inMemory(Order order = Order::ById);
    // Read afresh from the database, ordered by id.
    static std::string inDatabase();
};
