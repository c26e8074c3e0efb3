/*
 * Holds the SQL that reads and updates i_user and keeps no state of its own. The select appends
 * rows to the caller's vector; the updates return what the statement helper reports. Values are
 * written as given, with no cap or range check, so the caller must work them out first.
 */
#include "Database/IDataTable/User/IDataTableUser.h"

#include "Database/IDataTable/IDataRowReader.h"
#include "Database/IDataTable/IDataStatement.h"

void IDataTableUser::selectUser(std::vector<IData::UserTable>& out) {
    IDataRowReader::forEachRow("SELECT * FROM i_user", [&out](IDataRowReader& row) {
        IData::UserTable u;
        // Values are taken by position from SELECT *, so this chain must follow the column order
        // of i_user; a swapped pair would land in the wrong fields.
        row >> u.i_user_id >> u.uuid >> u.password >> u.dbid >> u.coin >> u.diamond >> u.login_count >>
            u.login_time >> u.login_bonus >> u.last_fever_time;
        out.push_back(u);
    });
}

bool IDataTableUser::updateCoin(int coin, int userId) {
    // Written every few hits.
    static const std::string kSql = "UPDATE `i_user` SET coin = ?1 WHERE i_user_id = ?2";
    // The list order matters: coin goes with ?1 and userId with ?2.
    return IDataStatement::executeWithInts(kSql, {coin, userId});
}

bool IDataTableUser::updateDiamond(int diamond, int userId) {
    return IDataStatement::execute("UPDATE `i_user` SET diamond = %d WHERE i_user_id = %d", diamond, userId);
}

bool IDataTableUser::updateLoginTime(int loginTime, int userId) {
    return IDataStatement::execute("UPDATE `i_user` SET login_time = %d WHERE i_user_id = %d", loginTime,
                                   userId);
}

bool IDataTableUser::updateLoginCount(int loginCount, int loginBonus, int userId) {
    return IDataStatement::execute("UPDATE `i_user` SET login_count = %d,login_bonus = %d WHERE i_user_id = %d",
                                   loginCount, loginBonus, userId);
}

bool IDataTableUser::updateLoginBonus(int loginBonus, int userId) {
    return IDataStatement::execute("UPDATE `i_user` SET login_bonus = %d WHERE i_user_id = %d", loginBonus,
                                   userId);
}

bool IDataTableUser::updateLastFeverTime(int time, int userId) {
    return IDataStatement::execute("UPDATE `i_user` SET last_fever_time = %d WHERE i_user_id = %d", time,
                                   userId);
}

bool IDataTableUser::updateRegisterInfo(const std::string& uuid, const std::string& password, int dbid) {
    // The number is written into the SQL itself, while the two strings are handed over separately
    // for ?1 and ?2.
    return IDataStatement::executeWithTexts(
        "UPDATE `i_user` SET uuid = ?1, password = ?2, dbid = " + std::to_string(dbid), {uuid, password});
}
