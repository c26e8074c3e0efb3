#pragma once

#include <functional>
#include <random>
#include <vector>

#include "Work/GachaData.h"

namespace MData {
struct GachaRarityOdds;
}

// The draw rules: a rarity by weighted odds, a character of that rarity, the grant of a
// character with its starting skills, and the paid draws as one transaction each. The draw
// functions are called on a temporary instance and keep no state.
class WorkGacha {
public:
    enum kGachaType { kGachaTypeSingle = 0, kGachaTypeEleven = 1 };
    // Diamonds per draw, by kGachaType; the screen checks affordability with the same table.
    static constexpr int kGachaPrice[2] = {500, 5000};
    static constexpr int kElevenDrawCount = 11;

    // Rows owned by MDataTableGachaManager.
    using OddsRows = std::vector<const MData::GachaRarityOdds*>;
    // Told that a granted character joins the running quest battle's party at slot.
    using PartyJoinHandler = std::function<void(int slot, int i_character_id)>;

    // Every gain of a character comes here: draws, enemy drops, the first character. Places it
    // in the next party slot while fewer than five are owned, and learns the skills of its level.
    static bool getCharacter(int m_character_id, int* out_i_character_id, int level);
    // Start-up: grants the character of common parameter 9 at level 1 when the box is empty.
    // False only when that grant failed; then nothing was stored.
    static bool grantFirstCharacter();

    // The quest battle registers a handler while it runs (onEnter) and clears it with an empty
    // one when it leaves (onExit); the handler passes the call on to
    // SceneBattle::setChangePlayer(slot, i_character_id, true, false). A registered handler is
    // how a grant knows that a quest battle is running. Grants inside a draw are announced only
    // after the draw is stored, so a rolled-back draw announces nothing.
    static void setPartyJoinHandler(PartyJoinHandler handler);

    // The rarity of the first row whose running weight exceeds a random remainder; -1 when the
    // weights do not sum to a positive number.
    int getWinningRarity(const OddsRows& rows);
    // A random character of that rarity, in master order; -1 when the rarity has none.
    int getWinningCharacter(int rarity);
    // Rarity 0 draws the rarity by the odds; any other value forces it.
    bool getWinningCharacter(int* out_m_character_id, int rarity);
    bool useGold(int price);
    bool doGachaFromGachaId(int* out_i_character_id, int price, int rarity);
    // Appends eleven results; on failure results is left as it was.
    bool doGacha11renFromGachaId(std::vector<gacha::GachaData>* results, int price);

    // Pure parts of the picks.
    // The rarity of the first row whose running total exceeds remainder, or -1.
    static int pickRarity(const OddsRows& rows, int remainder);
    // Uniform in 0..maxIndex by masked rejection over the engine's 32-bit outputs.
    static int uniformIndex(std::mt19937& engine, int maxIndex);
    // Forward Fisher-Yates: row i swaps with a uniform j in 0..i.
    static void shuffleRows(OddsRows& rows, std::mt19937& engine);
};
