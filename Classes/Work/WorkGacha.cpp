/*
 * Draws characters by weighted rarity and grants them with their starting skills. A draw picks a
 * rarity from the shuffled odds rows, then a character of that rarity, and getCharacter stores it.
 * getCharacter opens no transaction itself: the functions here that call it open one first and
 * commit after the last step. Party announcements wait for that commit, and so do the results
 * handed back by the paid draws.
 */
#include "Work/WorkGacha.h"

#include <cstdint>
#include <utility>

#include "Common/BattleLimits.h"
#include "Common/GameAssert.h"
#include "Common/Utility.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Collection/IDataTableCollectionManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/MDataManager/MDataTableGachaManager.h"
#include "Database/UserTransaction.h"

namespace {

WorkGacha::PartyJoinHandler& partyJoinHandler() {
    // A function-local static is built on first use, so the handler exists however early it is
    // set.
    static WorkGacha::PartyJoinHandler handler;
    return handler;
}

// A grant reaches the battle only once it is stored.
void announcePartyJoin(int slot, int iid) {
    // The handler is looked up when the callback runs, so one cleared in the meantime is not
    // called; calling an empty std::function would throw. The ids are captured by value because
    // the callback can outlive this call.
    UserTransaction::onCommitted([slot, iid] {
        if (partyJoinHandler()) partyJoinHandler()(slot, iid);
    });
}

}  // namespace

bool WorkGacha::getCharacter(int m_character_id, int* out_i_character_id, int level) {
    // Only a real master row becomes a character: an empty or damaged master never grants id 0.
    if (!MDataTableCharacterManager::getInstance()->getCharacter(m_character_id)) {
        GAME_ASSERT_REPORT();
        return false;
    }
    auto* characters = IDataTableCharacterManager::getInstance();
    // Read before the insert, which may itself change the count. Slots count from 0, so a party of
    // three gives slot 3 to the newcomer.
    const int partySize = characters->getPartyCount();
    int iid = 0;
    if (!characters->insertCharacter(m_character_id, &iid, level)) {
        characters->initVectors();
        return false;
    }
    // Written before the skills are stored, so a caller may use the id only after a true result.
    if (out_i_character_id) *out_i_character_id = iid;

    std::vector<MData::CharacterSkill> learned;
    MDataTableCharacterManager::getInstance()->selectCharacterSkill(m_character_id, learned);
    for (const MData::CharacterSkill& row : learned) {
        // Level 10 learns the rows of levels 1 to 10 and skips one of level 11.
        if (row.level > level) continue;
        if (!characters->insertCharacterSkill(iid, row.m_skill_id)) {
            characters->initVectors();
            return false;
        }
    }

    if (partySize < BattleLimits::kPartySize) announcePartyJoin(partySize, iid);
    return true;
}

bool WorkGacha::grantFirstCharacter() {
    if (!IDataTableCharacterManager::getInstance()->getCharacterVector().empty()) return true;
    const int masterId = static_cast<int>(MDataTableCommonManager::getInstance()->getCommonParam(
        MDataTableCommonManager::kParamFirstCharacterId));
    // The character and its starting skills arrive together or not at all.
    UserTransaction transaction(UserTransaction::kReloadCharacters);
    int iid = 0;
    // The chain stops at the first failure, so commit() runs only after a complete grant.
    return transaction.begun() && getCharacter(masterId, &iid, 1) && transaction.commit();
}

void WorkGacha::setPartyJoinHandler(PartyJoinHandler handler) {
    partyJoinHandler() = std::move(handler);
}

int WorkGacha::pickRarity(const OddsRows& rows, int remainder) {
    long long total = 0;
    for (const MData::GachaRarityOdds* row : rows) {
        total += row->weight;
        // Weights 70, 25 and 5 give remainders 0-69 to the first row, 70-94 to the second and
        // 95-99 to the third. A row of weight 0 leaves the total unchanged and cannot win.
        if (remainder < total) return row->rarity;
    }
    return -1;
}

int WorkGacha::getWinningRarity(const OddsRows& rows) {
    long long sum = 0;
    for (const MData::GachaRarityOdds* row : rows) sum += row->weight;
    // The odds table must give some weight; an empty or zero table draws nothing.
    if (sum <= 0) return -1;
    const int remainder = static_cast<int>(Utility::random() % sum);
    return pickRarity(rows, remainder);
}

int WorkGacha::getWinningCharacter(int rarity) {
    const std::vector<MData::Character> candidates =
        MDataTableCharacterManager::getInstance()->selectCharacterFromRarity(rarity);
    // An empty list would make the modulo below divide by zero.
    if (candidates.empty()) {
        GAME_ASSERT_REPORT();
        return -1;
    }
    const uint32_t n = static_cast<uint32_t>(Utility::random()) % static_cast<uint32_t>(candidates.size());
    const int id = candidates[n].id;
    if (id < 0) GAME_ASSERT_REPORT();
    return id;
}

bool WorkGacha::getWinningCharacter(int* out_m_character_id, int rarity) {
    OddsRows rows;
    for (const MData::GachaRarityOdds& row : MDataTableGachaManager::getInstance()->getGachaRarityOddsList())
        rows.push_back(&row);
    std::mt19937 engine = Utility::getRandomEngine();
    // Shuffling changes which remainders belong to a row, not how many, so the odds stay the same.
    shuffleRows(rows, engine);

    if (rarity == 0) rarity = getWinningRarity(rows);
    if (rarity < 0) {
        GAME_ASSERT_REPORT();
        return false;
    }
    const int id = getWinningCharacter(rarity);
    if (id < 0) {
        GAME_ASSERT_REPORT();
        return false;
    }
    if (out_m_character_id) *out_m_character_id = id;
    return true;
}

bool WorkGacha::useGold(int price) {
    // Pays in diamonds, despite the name: a price of 500 is passed on as -500.
    return IDataTableUserManager::getInstance()->updateDiamond(-price);
}

bool WorkGacha::doGachaFromGachaId(int* out_i_character_id, int price, int rarity) {
    int masterId = 0;
    if (!getWinningCharacter(&masterId, rarity)) return false;

    int iid = 0;
    UserTransaction transaction(UserTransaction::kReloadCharacters | UserTransaction::kReloadCollection |
                                UserTransaction::kReloadUser);
    if (!transaction.begun() || !getCharacter(masterId, &iid, 1)) return false;
    if (!IDataTableCollectionManager::getInstance()->insertCollectionIfNotExist(masterId)) return false;
    if (!useGold(price) || !transaction.commit()) return false;
    // The id is handed out only after the commit, so a failed draw leaves the caller's variable as
    // it was.
    if (out_i_character_id) *out_i_character_id = iid;
    return true;
}

bool WorkGacha::doGacha11renFromGachaId(std::vector<gacha::GachaData>* results, int price) {
    if (!results) {
        GAME_ASSERT_REPORT();
        return false;
    }
    auto* collection = IDataTableCollectionManager::getInstance();
    std::vector<gacha::GachaData> drawn;
    {
        UserTransaction transaction(UserTransaction::kReloadCharacters | UserTransaction::kReloadCollection |
                                    UserTransaction::kReloadUser);
        if (!transaction.begun()) return false;
        for (int draw = 0; draw < kElevenDrawCount; ++draw) {
            int masterId = 0;
            if (!getWinningCharacter(&masterId, 0)) return false;
            // Must be asked before the insert below, or every character would count as already
            // collected.
            const bool collected = collection->existCollection(masterId);
            int iid = 0;
            if (!getCharacter(masterId, &iid, 1)) return false;
            const MData::Character* master =
                MDataTableCharacterManager::getInstance()->getCharacter(masterId);
            drawn.push_back({iid, masterId, master ? master->rarity : 0, collected});
            if (!collection->insertCollectionIfNotExist(masterId)) return false;
        }
        // The price covers all eleven draws and is taken once, in the same transaction as the
        // characters.
        if (!useGold(price) || !transaction.commit()) return false;
    }
    results->insert(results->end(), drawn.begin(), drawn.end());
    return true;
}

void WorkGacha::shuffleRows(OddsRows& rows, std::mt19937& engine) {
    for (size_t i = 1; i < rows.size(); ++i) {
        // j may equal i, which leaves the row in place; excluding that case would make some orders
        // impossible.
        const int j = uniformIndex(engine, static_cast<int>(i));
        std::swap(rows[i], rows[static_cast<size_t>(j)]);
    }
}

int WorkGacha::uniformIndex(std::mt19937& engine, int maxIndex) {
    if (maxIndex <= 0) return 0;
    const uint32_t range = static_cast<uint32_t>(maxIndex);
    // The smallest all-ones mask that covers range; draws above range are thrown away.
    uint32_t mask = range;
    // The shifts copy the highest set bit into every lower place: 16 (10000) becomes 11000, 11110,
    // then 11111.
    mask |= mask >> 1;
    mask |= mask >> 2;
    mask |= mask >> 4;
    mask |= mask >> 8;
    mask |= mask >> 16;
    for (;;) {
        const uint32_t u = static_cast<uint32_t>(engine()) & mask;
        // For maxIndex 5 the mask is 7, and draws of 6 and 7 are repeated. A modulo would favour
        // low indices; here more than half of the masked values are accepted, so repeats stay few.
        if (u <= range) return static_cast<int>(u);
    }
}
