#pragma once

// Coins and taps gathered in battle, kept in memory and written to the user data in batches:
// the coins every fifth hit, the taps once more than ten are held, and both when the app goes
// to the background. Lives for the whole process.
class CountManager {
public:
    static constexpr int kHitsPerCoinWrite = 5;
    static constexpr int kTapsHeldBeforeWrite = 10;

    static CountManager* getInstance();

    int getCoinStock() const { return coinStock; }
    int getTapStock() const { return tapStock; }
    int getCoinStockCount() const { return coinStockCount; }
    void resetCoinStock();
    void resetTapStock() { tapStock = 0; }

    // One hit's coins; stops at the coin cap.
    void stockCoin(int coins);
    void stockTap();
    // Each writes what is held; false (and everything kept for the next try) on a failed write.
    bool updateCoin();
    bool updateTap();

    // The stock after a hit of `coins` with `held` coins stored: it grows at most up to the
    // cap, and coins already stocked are never taken back.
    static int stockAfterHit(int held, int stock, int coins, float cap);

private:
    CountManager();

    int coinStock = 0;
    int tapStock = 0;
    int coinStockCount = 0;
};
