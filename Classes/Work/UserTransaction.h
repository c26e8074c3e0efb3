#pragma once

#include <functional>

// Runs the steps of a rule as one transaction on the user database. On the first failed step
// the transaction is rolled back and then the named managers reload, so memory shows the
// restored rows.
class UserTransaction {
public:
    enum Reload : unsigned {
        kReloadCharacters = 1u << 0,  // characters and their skills
        kReloadUser = 1u << 1,        // coins and diamonds
        kReloadRecords = 1u << 2,     // deed counters (coins earned, level-ups)
        kReloadCollection = 1u << 3,
    };

    static bool run(const std::function<bool()>& steps, unsigned reload);
};
