/*
 * Shows the user's coins and their cap, and opens a chain of notice popups the first time the cap
 * is met. A redraw reads coins and cap afresh, updates the labels, then decides on the notice from
 * a flag kept in the settings store.
 */
#include "Csb/Common/PartsCoin.h"

#include <cstdio>
#include <iterator>

#include "Common/SettingsKeys.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Label.h"

namespace {
constexpr engine::Color3B kAtCapColor(255, 0, 0);
constexpr engine::Color3B kBelowCapColor(255, 255, 255);
}  // namespace

PartsCoin* PartsCoin::create() {
    auto* c = new PartsCoin();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

void PartsCoin::onAssignMemberVariable() {
    // The base class must run first, since getTable returns the node it looks up.
    PartsCurrency::onAssignMemberVariable();
    engine::Node* table = getTable();
    lblCoinMax_ = table ? dynamic_cast<engine::Label*>(table->getChildByName("_lblCoinMax")) : nullptr;
}

bool PartsCoin::isCapNoticeDue(int coins, float cap, bool noticeShown, bool gachaRunning) {
    // Compared as doubles, which hold any int exactly; as a float, 16777217 coins would round to
    // 16777216 and match a cap of that size. Coins above the cap turn the amount red but bring no
    // notice.
    return static_cast<double>(coins) == static_cast<double>(cap) && !noticeShown && !gachaRunning;
}

void PartsCoin::reloadCoin() {
    auto* user = IDataTableUserManager::getInstance();
    const int coins = user->getCoin();
    showAmount(coins);
    // The same cap the coin writes are clamped to.
    const float cap = user->getCoinCap();
    if (engine::Label* amount = getAmountLabel())
        amount->setColor(static_cast<double>(coins) >= static_cast<double>(cap) ? kAtCapColor
                                                                                : kBelowCapColor);
    if (lblCoinMax_) {
        char text[32];
        snprintf(text, sizeof text, "MAX %d", static_cast<int>(cap));
        lblCoinMax_->setString(text);
    }

    auto* settings = engine::UserDefault::getInstance();
    const bool shown = settings->getIntegerForKey(SettingsKeys::kCoinCapNoticeShown, 0) != 0;
    if (!isCapNoticeDue(coins, cap, shown, BattleManager::getInstance()->getIsGachaing())) return;
    // Saved before the popup opens, so a reload while it is showing cannot start a second chain.
    settings->setIntegerForKey(SettingsKeys::kCoinCapNoticeShown, 1);
    settings->flush();
    showCapNotice(0);
}

void PartsCoin::showCapNotice(size_t step) {
    if (step >= std::size(kNoticeStringIds)) return;
    const char* text = MDataTableCommonManager::getInstance()->getCommonString(kNoticeStringIds[step]);
    const bool last = step + 1 == std::size(kNoticeStringIds);
    // Steps 0, 1 and 2 show strings 191, 192 and 193, and the last gets an empty callback, which
    // ends the chain. The lambda captures the step alone, so it does not depend on the counter
    // still existing.
    PartsPopup::createPopup(
        text ? text : "", last ? std::function<void()>() : [step] { showCapNotice(step + 1); });
}
