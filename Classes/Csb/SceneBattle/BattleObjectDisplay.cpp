/*
 * Builds the child nodes that picture one battle object and passes later changes of HP, gauge,
 * level and element on to them. build must run first; until then, or when a widget's layout fails,
 * the setters find a null pointer and do nothing. The texts and effects are static and go to
 * whichever object they are given, through its addEffect. Layout effects that have finished are
 * kept in one list shared by all displays, from which showLayoutEffect takes them before it loads
 * a file.
 */
#include "Csb/SceneBattle/BattleObjectDisplay.h"

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "Common/TapLayer.h"
#include "Csb/Common/PartsCharacter.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneBattle/PartsBattleObject.h"
#include "Csb/SceneBattle/PartsBuffIcon.h"
#include "Csb/SceneBattle/PartsDamage.h"
#include "Csb/SceneBattle/PartsElementIcon.h"
#include "Csb/SceneBattle/PartsGage.h"
#include "Csb/SceneBattle/PartsSkillEffect.h"
#include "Csb/SceneBattle/PartsStatusBugList.h"
#include "engine/base/RefPtr.h"
#include "engine/loader/ActionTimeline.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"

const engine::Color3B BattleObjectDisplay::kWhite(255, 255, 255);
const engine::Color3B BattleObjectDisplay::kRed(255, 0, 0);
const engine::Color3B BattleObjectDisplay::kGreen(0, 255, 0);
const engine::Color3B BattleObjectDisplay::kBlue(0, 0, 255);

namespace {

// Tag of a layout effect's timeline, by which its end finds it.
constexpr int kLayoutEffectTag = 0x1a7e;
// More layout effects than a busy fight has playing at once.
constexpr size_t kMostWaitingEffects = 32;

// A layout effect whose play has ended, with its timeline and the name it plays.
struct WaitingEffect {
    // These counted references are what keep the node and timeline alive while no parent holds
    // them.
    engine::RefPtr<engine::Node> node;
    engine::RefPtr<engine::ActionTimeline> timeline;
    // Points into the list kept by effectName, so equal names have equal pointers and comparing
    // addresses is enough.
    const std::string* name;
};

// Every skill use may show one (a reflect, a panic); building the layout and its timeline each
// time is most of what such a use allocates. Never destroyed: effects must not outlive the engine.
std::vector<WaitingEffect>& waitingEffects() {
    static auto* effects = new std::vector<WaitingEffect>();
    return *effects;
}

// The names effects are shown under, each kept once: a playing effect carries a pointer to its
// name instead of a copy.
const std::string* effectName(const char* name) {
    // A deque does not move its elements when it grows at the end; a vector would, leaving the
    // pointers held by playing effects dangling.
    static auto* names = new std::deque<std::string>();
    for (const std::string& n : *names)
        if (n == name) return &n;
    names->emplace_back(name);
    return &names->back();
}

// Called from the timeline's last frame. The effect goes back to the waiting list, or is dropped
// for good if its timeline cannot be found by tag or the list is full.
void finishLayoutEffect(engine::Node* effect, const std::string* name) {
    auto* timeline = dynamic_cast<engine::ActionTimeline*>(effect->getActionByTag(kLayoutEffectTag));
    if (!timeline || waitingEffects().size() >= kMostWaitingEffects) {
        effect->removeFromParent();
        return;
    }
    // The list must take its reference before the parent lets go on the next step, or the node
    // could be destroyed in between.
    waitingEffects().push_back({effect, timeline, name});
    // Without cleanup: its timeline stays set up for the next play.
    effect->removeFromParent(false);
}

// A missing gauge measures 0, so the widgets placed relative to it still get a usable position.
float barHeight(PartsGage* gage) {
    if (!gage || !gage->getLoadingBar()) return 0.0f;
    return gage->getLoadingBar()->getContentSize().height;
}

float barWidth(PartsGage* gage) {
    if (!gage || !gage->getLoadingBar()) return 0.0f;
    return gage->getLoadingBar()->getContentSize().width;
}

}  // namespace

// The order matters: the sprite comes first because its size places the buff icon and the tap
// area, and each gauge comes before the widgets lined up with it. Call it once per display, since
// a second call would add a second set of children and forget the first. The callbacks hold owner
// as a plain pointer, so the widgets must not outlive it.
void BattleObjectDisplay::build(PartsBattleObject* owner, int characterId, bool isFlipped, bool showAtbGage) {
    buildCharacter(characterId, isFlipped);
    body_ = engine::Node::create();
    owner->addChild(body_, kBodyZ);
    body_->addChild(character_);

    hpGage_ = PartsGage::createNode(PartsGage::kHpLayout);
    if (hpGage_) owner->addChild(hpGage_, kWidgetZ);
    // Without an HP gauge the origin stands in for its position.
    const engine::Vec2 hpPos = hpGage_ ? hpGage_->getPosition() : engine::Vec2();
    const float h = barHeight(hpGage_);

    buffIcon_ = PartsBuffIcon::createNode();
    if (buffIcon_) {
        // Half the sprite's width to the left of the object's origin: a sprite 120 wide puts the
        // icon at x = -60.
        buffIcon_->setPosition(-getSpriteWidth() * 0.5f, kBuffIconY);
        buffIcon_->setOwner({[owner] { return owner->isDead(); },
                             [owner](int type) { return owner->getSkillBuffRate(static_cast<SKILL_DETAIL_TYPE>(type)); }});
        owner->addChild(buffIcon_, kWidgetZ);
        buffIcon_->start();
    }

    atbGage_ = PartsGage::createNode(PartsGage::kAtbLayout);
    if (atbGage_) {
        atbGage_->setPosition(kAtbGageX, -h);
        owner->addChild(atbGage_, kWidgetZ);
    }

    levelLabel_ = engine::Label::createWithBMFont(kFont, "");
    levelLabel_->setScale(kLevelScale);
    levelLabel_->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    const float atbX = atbGage_ ? atbGage_->getPositionX() : kAtbGageX;
    // The anchor is at the label's right edge, so the text ends here and grows to the left. With
    // the gauge at x = 30 and a bar 100 wide that is 30 - 60 = -30.
    levelLabel_->setPosition(atbX - barWidth(atbGage_) * kLevelOffsetRate, -h);
    owner->addChild(levelLabel_, kWidgetZ);

    statusBugList_ = PartsStatusBugList::createNode();
    if (statusBugList_) {
        statusBugList_->setPosition(hpPos.x - statusBugList_->getContentSize().width * 0.5f + kStatusBugListX,
                                    hpPos.y + kStatusBugListY);
        statusBugList_->setOwner({[owner] { return owner->isDead(); },
                                  [owner](int type) {
                                      return owner->getStatusBug(static_cast<SKILL_DETAIL_TYPE>(type)) != nullptr;
                                  },
                                  [owner](int type) {
                                      const auto* s = owner->getStatusBug(static_cast<SKILL_DETAIL_TYPE>(type));
                                      // An ailment may have no source, and a source that has died
                                      // counts as none.
                                      return s && s->source && !s->source->isDead();
                                  }});
        owner->addChild(statusBugList_, kWidgetZ);
        statusBugList_->start();
    }

    // Hidden rather than left out, so the level label keeps its place and setAtb still has a gauge
    // to update.
    if (atbGage_ && !showAtbGage) atbGage_->setVisible(false);

    elementIcon_ = PartsElementIcon::createNode();
    if (elementIcon_) {
        // Half the bar's width to the left of the HP gauge's position.
        elementIcon_->setPosition(hpPos.x - barWidth(hpGage_) * 0.5f, hpPos.y);
        elementIcon_->setScale(kElementIconScale);
        owner->addChild(elementIcon_, kElementIconZ);
    }

    tapArea_ = TapLayer::create();
    tapArea_->setContentSize(engine::Size(getSpriteWidth(), getSpriteHeight()));
    tapArea_->setPositionX(-getSpriteWidth() * 0.5f);
    tapArea_->tapCallback = [owner] {
        // The callback is looked up at the moment of the tap, so it may be set or changed after
        // build.
        if (owner->touchCallback) owner->touchCallback(owner);
    };
    owner->addChild(tapArea_, kTapAreaZ);
}

void BattleObjectDisplay::buildCharacter(int characterId, bool isFlipped) {
    character_ = PartsCharacter::create();
    character_->initCharacter(characterId);
    if (ss::Player* player = character_->getPlayer()) player->setScale(kSpriteScale);
    // The mirror goes on the character node while kSpriteScale goes on the player inside it, so
    // neither overwrites the other.
    if (isFlipped) character_->setScaleX(-character_->getScaleX());
}

float BattleObjectDisplay::getSpriteWidth() const {
    return character_ ? character_->getWidth() : 0.0f;
}

float BattleObjectDisplay::getSpriteHeight() const {
    return character_ ? character_->getHeight() : 0.0f;
}

void BattleObjectDisplay::setHpMax(float max) {
    if (hpGage_) hpGage_->setMaxValue(max);
}

void BattleObjectDisplay::setHp(float value, bool animate) {
    if (hpGage_) hpGage_->setCurrentValue(value, animate);
}

void BattleObjectDisplay::setAtbMax(float max) {
    if (atbGage_) atbGage_->setMaxValue(max);
}

void BattleObjectDisplay::setAtb(float value, bool animate) {
    if (atbGage_) atbGage_->setCurrentValue(value, animate);
}

void BattleObjectDisplay::setLevel(int level) {
    char text[32];
    // The longest int takes 11 characters, so the text with its prefix and terminator needs 15
    // bytes at most.
    snprintf(text, sizeof text, "Lv.%d", level);
    if (levelLabel_) levelLabel_->setString(text);
}

void BattleObjectDisplay::setElement(ELEMENT_TYPE element) {
    if (elementIcon_) elementIcon_->setElementType(static_cast<int>(element));
}

void BattleObjectDisplay::setBuffIconVisible(bool visible) {
    if (buffIcon_) buffIcon_->setVisible(visible);
}

void BattleObjectDisplay::setSpriteVisible(bool visible) {
    if (character_) character_->setVisible(visible);
}

void BattleObjectDisplay::playStand() {
    if (character_) character_->doAction(PartsCharacter::STAY);
}

// The marks are tested separately, so one label can show several of them. If the label cannot be
// created the damage is just not shown; nothing is reported to the caller.
void BattleObjectDisplay::showDamage(PartsBattleObject* on, int n, const engine::Color3B& colour, float scale, float y,
                                     DamageMarks marks) {
    PartsDamage* label = PartsDamage::createNode();
    if (!label) return;
    if (marks.critical) label->setCriticalVisible(true);
    if (marks.weak) label->setWeakVisible(true);
    if (marks.resist) label->setResistVisible(true);
    label->setScale(scale);
    label->setPosition(0.0f, y);
    on->addEffect(label);
    label->initDamage(n, colour);
}

void BattleObjectDisplay::showText(PartsBattleObject* on, const std::string& text, const engine::Color3B& colour,
                                   float scale, float y) {
    PartsDamage* label = PartsDamage::createNode();
    if (!label) return;
    label->setScale(scale);
    label->setPosition(0.0f, y);
    on->addEffect(label);
    label->initString(text, colour);
}

// Reuses a waiting effect of the same name if there is one, else loads the layout and its
// timeline. The name serves both as the file name and as the animation to play.
void BattleObjectDisplay::showLayoutEffect(PartsBattleObject* on, const char* name, float y) {
    const std::string* key = effectName(name);
    std::vector<WaitingEffect>& waiting = waitingEffects();
    // Searched from the back, so the effect that finished last is taken first and few records have
    // to move up. The decrement inside the test lets the unsigned index stop at 0 without
    // wrapping.
    for (size_t i = waiting.size(); i-- > 0;) {
        if (waiting[i].name != key) continue;
        // Held by the stack until it is back on stage.
        const WaitingEffect effect = waiting[i];
        waiting.erase(waiting.begin() + static_cast<long>(i));
        effect.node->setPosition(0.0f, y);
        on->addEffect(effect.node.get());
        // The timeline still carries the callback given when it was first loaded, so the effect
        // returns to the waiting list after this play too.
        effect.node->runAction(effect.timeline.get());
        if (!effect.timeline->play(*key, false)) effect.timeline->gotoFrameAndPlay(0, false);
        return;
    }
    char file[256];
    // Names longer than 251 characters would be cut to fit the buffer with the extension.
    snprintf(file, sizeof file, "%s.csb", name);
    auto* loader = engine::LayoutLoader::getInstance();
    engine::Node* effect = loader->createNode(file);
    if (!effect) return;
    effect->setPosition(0.0f, y);
    on->addEffect(effect);
    if (engine::ActionTimeline* timeline = loader->createTimeline(file)) {
        timeline->setTag(kLayoutEffectTag);
        // The effect is captured as a plain pointer: a counted reference would let the node be
        // kept alive by its own timeline.
        timeline->setLastFrameCallFunc([effect, key] { finishLayoutEffect(effect, key); });
        effect->runAction(timeline);
        // Files without the named animation play their whole timeline.
        if (!timeline->play(*key, false)) timeline->gotoFrameAndPlay(0, false);
    } else {
        // With no timeline there is no last frame to take the effect away, so it would stay on
        // stage.
        effect->removeFromParent();
    }
}

// Effects still playing are not touched and join the list again when they end.
void BattleObjectDisplay::removeAllWaitingEffects() {
    waitingEffects().clear();
}

void BattleObjectDisplay::showHitEffect(PartsBattleObject* on, float y) {
    PartsSkillEffect* effect = PartsSkillEffect::createAnimation(kHitEffectAnimation, nullptr);
    if (!effect) return;
    effect->setPosition(0.0f, y);
    on->addEffect(effect);
}
