#pragma once

class PartsBattleEnemyObject;

// Creates the enemy objects of a wave.
class EnemyBattleObjectFactory {
public:
    enum ENEMY_TYPE {
        NORMAL = 0,
        BOSS = 1,
    };

    // Every kind is a PartsBattleEnemyObject; null when it cannot be created.
    static PartsBattleEnemyObject* createEnemyBattleObject(ENEMY_TYPE type);
};
