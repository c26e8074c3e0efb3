#pragma once

#include <functional>

// One transaction on the user database for a rule that changes several rows. Leaving the
// scope without a successful commit() rolls it back and then reloads the named managers, so
// that memory shows what the database holds. Inside another transaction it becomes a
// savepoint of that one; its managers are then reloaded too if the outer one fails.
class UserTransaction {
public:
    enum Reload : unsigned {
        kReloadCharacters = 1u << 0,  // characters and their skills
        kReloadUser = 1u << 1,        // coins and diamonds
        kReloadRecords = 1u << 2,     // deed counters (coins earned, level-ups)
        kReloadCollection = 1u << 3,
        kReloadItems = 1u << 4,
        kReloadMissions = 1u << 5,
        kReloadQuests = 1u << 6,
    };

    explicit UserTransaction(unsigned reload);
    ~UserTransaction();
    UserTransaction(const UserTransaction&) = delete;
    UserTransaction& operator=(const UserTransaction&) = delete;

    // False when the transaction could not start: write nothing then.
    bool begun() const { return open_; }
    // False when the database refused the commit; it is rolled back and memory reloaded.
    bool commit();

    // Runs `action` once the rows written so far are stored: at once outside a transaction,
    // else when the outermost one commits; never when one of them rolls back.
    static void onCommitted(std::function<void()> action);

private:
    void rollBack();
    static void reload(unsigned managers);

    // Forgets the actions waiting for this transaction.
    void dropActions() const;

    unsigned reload_;
    UserTransaction* outer_;
    bool open_ = false;
};
