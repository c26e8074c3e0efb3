#pragma once

// One transaction on the user database for a rule that changes several rows. Leaving the
// scope without commit() rolls it back and then reloads the named managers, so that memory
// shows the restored rows.
class UserTransaction {
public:
    enum Reload : unsigned {
        kReloadCharacters = 1u << 0,  // characters and their skills
        kReloadUser = 1u << 1,        // coins and diamonds
        kReloadRecords = 1u << 2,     // deed counters (coins earned, level-ups)
        kReloadCollection = 1u << 3,
    };

    explicit UserTransaction(unsigned reload);
    ~UserTransaction();
    UserTransaction(const UserTransaction&) = delete;
    UserTransaction& operator=(const UserTransaction&) = delete;

    void commit();

private:
    unsigned reload_;
    bool open_ = true;
};
