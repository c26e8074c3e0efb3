#include "Work/WorkCommon.h"

#include "Common/GameAssert.h"
#include "Common/NtpChecker.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "engine/platform/Clock.h"

void WorkCommon::login() {
    NtpChecker* checker = NtpChecker::getInstance();
    if (!checker) {
        GAME_ASSERT_REPORT();
        return;
    }
    // A failed check records nothing and says nothing: the next start or return tries again.
    checker->check([](bool agreed) {
        if (!agreed) return;
        IDataTableUserManager::getInstance()->updateLoginTime(static_cast<int>(engine::Clock::now()));
    });
}
