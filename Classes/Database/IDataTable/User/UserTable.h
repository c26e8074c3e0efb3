#pragma once

#include <string>

namespace IData {

// The row of i_user: the player's account, currencies and login state.
struct UserTable {
    int i_user_id = 0;
    std::string uuid;  // "0" until the arena registered the player
    std::string password;
    int dbid = 0;
    int coin = 0;
    int diamond = 0;
    int login_count = 0;
    int login_time = 0;   // seconds since 1970
    int login_bonus = 0;  // 1 = today's bonus not yet paid
    int last_fever_time = 0;
};

}  // namespace IData
