/*
 * The requested type is ignored: bosses and normal enemies start out identical.
 */
#include "Csb/SceneBattle/EnemyBattleObjectFactory.h"

#include "Csb/SceneBattle/PartsBattleEnemyObject.h"

PartsBattleEnemyObject* EnemyBattleObjectFactory::createEnemyBattleObject(ENEMY_TYPE /*type*/) {
    return PartsBattleEnemyObject::create();
}
