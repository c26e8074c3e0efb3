#pragma once

#include "Csb/Common/PartsCurrency.h"

// The coin counter: coins, the cap beneath them, red at the cap, and a one-time notice when
// the coins first reach the cap.
class PartsCoin : public PartsCurrency {
public:
    static constexpr int kNoticeStringIds[] = {191, 192, 193};

    static PartsCoin* create();
    void onAssignMemberVariable() override;

    void reloadCoin();

    // The notice comes when the coins stand exactly at the cap, it was never shown, and no gacha
    // draw is running (a draw's refund must not trigger it).
    static bool isCapNoticeDue(int coins, float cap, bool noticeShown, bool gachaRunning);

protected:
    PartsCoin() = default;
    void redraw() override { reloadCoin(); }

private:
    static void showCapNotice(size_t step);

    engine::Label* lblCoinMax_ = nullptr;
};
