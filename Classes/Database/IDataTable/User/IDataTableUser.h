#pragma once

#include <string>
#include <vector>

#include "Database/IDataTable/User/UserTable.h"

// The statements of i_user.
class IDataTableUser {
public:
    static void selectUser(std::vector<IData::UserTable>& out);
    static bool updateCoin(int coin, int userId);
    static bool updateDiamond(int diamond, int userId);
    static bool updateLoginTime(int loginTime, int userId);
    static bool updateLoginCount(int loginCount, int loginBonus, int userId);
    static bool updateLoginBonus(int loginBonus, int userId);
    static bool updateLastFeverTime(int time, int userId);
    // Every row: the account belongs to the installation, not to one row id.
    static bool updateRegisterInfo(const std::string& uuid, const std::string& password, int dbid);
};
