#pragma once

// The developer menu's grants. Each is all or nothing: a false result stored nothing.
class WorkDebug {
public:
    static constexpr int kAllCharactersLevel = 100;
    static constexpr int kQuestFloors = 10;

    // Every master character, in table order, as a new user character at that level.
    static bool addAllCharacters(int level = kAllCharactersLevel);
    // One character of that master id and level.
    static bool addCharacter(int mCharacterId, int level);
    // A progress row for every master quest the player has none for.
    static bool addAllQuests();
    // Every master item, owned up to its maximum count.
    static bool addAllItems();
    static bool addCoin(int coins);
    static bool addDiamond(int diamonds);
};
