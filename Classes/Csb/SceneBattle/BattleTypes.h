#pragma once

#include <cstdint>
#include <string>

class PartsBattleObject;

// The vocabulary of battle: states, origins of modifiers, elements, skill kinds and the one
// list of effect types shared by skills, modifiers, ailments and abilities. Values are the
// master data's, so the enumerations are 32-bit and cast from table columns.

enum class OBJECT_STATE : int32_t {
    WAIT = 0,    // gauge filling
    ACTION = 1,  // running a skill; the gauge stands still
    DEAD = 2,    // only reset leaves it
    TAP = 3,     // a party member's tap attack; the gauge keeps filling
};

enum class BUFF_TYPE : int32_t {
    OBJECT_ABILITY = 0,
    SCENE_ABILITY = 1,
    SKILL = 2,
};

enum class ELEMENT_TYPE : int32_t {
    NORMAL = 0,
    FIRE = 1,
    WATER = 2,
    WIND = 3,
    SOIL = 4,
    LIGHT = 5,
    DARK = 6,
};

// m_skill.category
enum class SKILL_TYPE_2 : int32_t {
    NORMAL = 0,
    ATTACK = 1,
    GUARD = 2,
    MAGIC = 3,
    HEAL = 4,
    MAGIC_2 = 5,
};

// m_skill.attribute
enum class SKILL_ATTRIBUTE : int32_t {
    PHYSICAL = 0,
    MAGICAL = 1,
    CONSUMABLE = 2,
};

enum class SKILL_DETAIL_TYPE : int32_t {
    NO_EFFECT = -1,
    DAMAGE = 0,
    HEAL = 1,
    ATK = 2,
    DEF = 3,
    SPEED = 4,
    MAX_HP = 5,
    CRITICAL = 6,
    CRITICAL_DAMAGE = 7,
    DAMAGE_UP = 8,
    DAMAGE_CUT = 9,
    HEAL_UP = 10,
    HIT = 11,
    MAGIC_ATK = 12,
    MAGIC_DEF = 13,
    MAGIC_DAMAGE_UP = 14,
    MAGIC_DAMAGE_CUT = 15,
    FIRE_CUT = 16,
    WATER_CUT = 17,
    WIND_CUT = 18,
    SOIL_CUT = 19,
    LIGHT_CUT = 20,
    DARK_CUT = 21,
    DAMAGE_UP_ONE = 30,
    DAMAGE_CUT_ONE = 31,
    MAGIC_DAMAGE_UP_ONE = 32,
    MAGIC_DAMAGE_CUT_ONE = 33,
    ATTACK_BAN = 40,
    SKILL_BAN = 41,
    POISON = 42,
    REGENERATION = 43,
    PARALYSIS = 44,
    SLEEP = 45,
    PANIC = 46,
    ANGER = 47,
    COVER = 48,
    REFLECT_ATTACK = 50,
    REFLECT_MAGIC = 51,
    ATB = 60,
    GUARD_RATE = 61,
    CLEAR_BUFF = 80,
    CLEAR_DEBUFF = 81,
    CURE_POISON = 82,
    CURE_PARALYSIS = 83,
    CURE_SLEEP = 84,
    CURE_PANIC = 85,
    CURE_ANGER = 86,
    CURE_ATTACK_BAN = 87,
    CURE_SKILL_BAN = 88,
    CURE_ONE = 89,
};

// Ranges of effect types, as the master data uses them.
namespace BattleTypeRange {
constexpr int kModifierFirst = 2;
constexpr int kModifierLast = 39;
constexpr int kResistFirst = 40;
constexpr int kResistLast = 46;
constexpr int kElementCutFirst = static_cast<int>(SKILL_DETAIL_TYPE::FIRE_CUT);
}  // namespace BattleTypeRange

// A modifier: a percentage added to a stat or to damage dealt or taken.
struct BattleBuff {
    BUFF_TYPE buffType = BUFF_TYPE::SKILL;
    float value = 0.0f;  // percent; negative for a debuff
    float time = 0.0f;   // seconds left; only SKILL modifiers run down
    int id = -1;         // the skill that put it on, -1 for abilities
    SKILL_DETAIL_TYPE detailType = SKILL_DETAIL_TYPE::NO_EFFECT;
};

// A timed ailment; value is its chance or strength in percent.
struct BattleStatusBug {
    int value = 0;
    float time = 0.0f;
    SKILL_DETAIL_TYPE detailType = SKILL_DETAIL_TYPE::NO_EFFECT;
    PartsBattleObject* source = nullptr;  // the provoker of ANGER, the protector of COVER
};

// Percent chance of resisting one ailment type.
struct BattleStatusBugResist {
    int value = 0;
    SKILL_DETAIL_TYPE detailType = SKILL_DETAIL_TYPE::NO_EFFECT;
};

// An ability in force: own (isObject) or party-wide.
struct AbilityData {
    int value = 0;
    std::string text;  // log format with one integer conversion; may be empty
    bool isObject = false;
    int detailType = 0;
    int characterType = -1;  // filter, -1 any
    int element = -1;        // filter, -1 any
};
