#pragma once

#include <functional>
#include <string>

#include "Csb/SceneBattle/BattleTypes.h"
#include "engine/base/Color3B.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class PartsBattleObject;
class PartsBuffIcon;
class PartsCharacter;
class PartsElementIcon;
class PartsGage;
class PartsStatusBugList;
class TapLayer;

// The nodes that show one battle object (sprite, gauges, icons, level, tap area) and the
// one-shot texts and effects put over battle objects. Presentation only: the object decides
// what to show and calls in here. Missing widgets (a layout that failed) are skipped.
class BattleObjectDisplay {
public:
    // Positions and sizes of the display, relative to the object.
    static constexpr float kSpriteScale = 0.9f;
    static constexpr int kBodyZ = 1;
    static constexpr int kWidgetZ = 1000;
    static constexpr int kElementIconZ = 1001;
    static constexpr int kEffectZ = 1002;
    static constexpr int kTapAreaZ = 1004;
    static constexpr float kBuffIconY = 30.0f;
    static constexpr float kAtbGageX = 30.0f;
    static constexpr float kLevelScale = 0.35f;
    static constexpr float kLevelOffsetRate = 0.6f;  // of the ATB bar's width, left of the gauge
    static constexpr float kStatusBugListX = 20.0f;
    static constexpr float kStatusBugListY = 12.0f;
    static constexpr float kElementIconScale = 0.5f;
    static constexpr const char* kFont = "font_white_2.fnt";

    static const engine::Color3B kWhite;
    static const engine::Color3B kRed;
    static const engine::Color3B kGreen;
    static const engine::Color3B kBlue;

    // Markers of a damage label.
    struct DamageMarks {
        bool critical = false;
        bool weak = false;
        bool resist = false;
    };

    // Builds every child of owner; the body node (which moves) holds the sprite.
    void build(PartsBattleObject* owner, int characterId, bool isFlipped, bool showAtbGage);

    engine::Node* getBody() const { return body_; }
    PartsCharacter* getCharacter() const { return character_; }
    float getSpriteWidth() const;
    float getSpriteHeight() const;

    PartsGage* getHpGage() const { return hpGage_; }
    void setHpMax(float max);
    void setHp(float value, bool animate);
    void setAtbMax(float max);
    void setAtb(float value, bool animate);
    void setLevel(int level);
    void setElement(ELEMENT_TYPE element);
    void setBuffIconVisible(bool visible);
    void setSpriteVisible(bool visible);
    // The standing motion, looping.
    void playStand();

    // One-shot texts and effects over `on`, added with its addEffect.
    static void showDamage(PartsBattleObject* on, int n, const engine::Color3B& colour, float scale, float y,
                           DamageMarks marks);
    static void showText(PartsBattleObject* on, const std::string& text, const engine::Color3B& colour, float scale,
                         float y);
    // The layout "<name>.csb" playing its animation `name` once at (0, y). One whose play has
    // ended waits to be shown again.
    static void showLayoutEffect(PartsBattleObject* on, const char* name, float y);
    // Lets go of the layout effects waiting to be shown again (tests that count engine objects).
    static void removeAllWaitingEffects();
    // The hit effect of a damage effect (animation kHitEffectAnimation).
    static void showHitEffect(PartsBattleObject* on, float y);
    static constexpr int kHitEffectAnimation = 89;

private:
    void buildCharacter(int characterId, bool isFlipped);

    engine::Node* body_ = nullptr;
    PartsCharacter* character_ = nullptr;
    PartsGage* hpGage_ = nullptr;
    PartsGage* atbGage_ = nullptr;
    PartsBuffIcon* buffIcon_ = nullptr;
    PartsStatusBugList* statusBugList_ = nullptr;
    PartsElementIcon* elementIcon_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
    TapLayer* tapArea_ = nullptr;
};
