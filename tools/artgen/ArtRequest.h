#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MasterData.h"

namespace artgen {

// What a picture name asks to be drawn.
enum class Kind {
    Character,
    Enemy,
    Effect,
    Item,
    ShopProduct,
    Background,
    QuestCell,
    TitleLogo,
    Capsule,
    GachaMachine,
    Lever,
    Chest,
    Smoke,
    Coin,
    Diamond,
    BuffIcon,
    CommandIcon,
    ElementIcon,
    RarityFrame,
    SelectFrame,
    RarityText,
    TextBadge,
    RankPlate,
    Star,
    Dot,
    Gauge,
    Tab,
    Button,
    Panel,
    Ribbon,
    Glow,
    Spark,
    Grave,
    Arrow,
    Transparent,
    Icon,
    Generic,
};

enum class ButtonState { Normal, Pressed, Disabled };

struct ArtRequest {
    std::string name;  // as the game names it
    std::string stem;  // lower case, without directories and extension
    Kind kind = Kind::Generic;
    std::vector<int> numbers;  // the numbers in the stem, in order
    int element = -1;          // 0..6 when known
    int rarity = 0;
    bool boss = false;
    ButtonState state = ButtonState::Normal;
    Size size;
    uint32_t seed = 0;

    bool has(const char* word) const { return stem.find(word) != std::string::npos; }
    int number(size_t i, int fallback = 0) const { return i < numbers.size() ? numbers[i] : fallback; }
};

}  // namespace artgen
