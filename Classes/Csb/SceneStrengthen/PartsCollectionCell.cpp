/*
 * Shows a master character as a catalogue entry, with four stat bars that glide to their values.
 * Setting a character loads its master data, lets the party cell draw the common parts, then
 * overrides the name and picture tint and starts the bars. Each stat is turned into a percentage
 * by a fixed curve and stored as a target. A scheduled step per bar then reads that target until
 * the bar arrives, so the target has to be stored before the movement starts.
 */
#include "Csb/SceneStrengthen/PartsCollectionCell.h"

#include <cmath>
#include <cstdio>

#include "Common/GameAssert.h"
#include "Csb/Common/PartsButton.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/SceneLearnAbility.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Library/SSPlayer/Player.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"

namespace {
// Piecewise linear: below each bound, start + (a - previous bound) × span / width.
struct Piece {
    double bound;
    double start;
    double span;
};
// The pieces must be sorted by rising bound, since the first one that reaches a wins and its width
// is taken from the bound before it. Two equal bounds would make that width zero. For example, 800
// HP falls in the second HP piece: 15 + (800 - 600) × 25 / 400 = 27.5.
double piecewise(double a, const Piece* pieces, size_t count, double lastStart, double lastSpan, double lastWidth) {
    double previous = 0.0;
    for (size_t i = 0; i < count; ++i) {
        // A value equal to a bound still belongs to the lower piece: 600 HP gives 0 + 600 × 15 /
        // 600 = 15, which is also where the next piece starts.
        if (a <= pieces[i].bound) return pieces[i].start + (a - previous) * pieces[i].span / (pieces[i].bound - previous);
        previous = pieces[i].bound;
    }
    // Past the last bound the line goes on with the last slope: 3000 HP gives 85 + 600 × 15 / 600
    // = 100.
    return lastStart + (a - previous) * lastSpan / lastWidth;
}
}  // namespace

PartsCollectionCell* PartsCollectionCell::create() {
    auto* c = new PartsCollectionCell();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

float PartsCollectionCell::hpTarget(double a) {
    // Each start equals the previous start plus its span, and the last piece ends at the 85 passed
    // below. Keep this when changing a row, or the bar jumps at that bound.
    static const Piece kPieces[] = {{600, 0, 15}, {1000, 15, 25}, {1200, 40, 10}, {1900, 50, 20}, {2400, 70, 15}};
    return static_cast<float>(piecewise(a, kPieces, 5, 85, 15, 600));
}

float PartsCollectionCell::attackTarget(double a) {
    // The widths differ, so equal gains in attack move the bar by different amounts: 600 attack
    // gives 30 + 100 × 15 / 200 = 37.5.
    static const Piece kPieces[] = {{200, 0, 10}, {400, 10, 10}, {500, 20, 10}, {700, 30, 15}, {1000, 45, 15}, {1200, 60, 25}};
    return static_cast<float>(piecewise(a, kPieces, 6, 85, 15, 300));
}

float PartsCollectionCell::defenseTarget(double a) {
    static const Piece kPieces[] = {{200, 0, 20}};
    return static_cast<float>(piecewise(a, kPieces, 1, 20, 80, 1300));
}

float PartsCollectionCell::speedTarget(float speed) {
    // A smaller speed value fills more of the bar: 6 gives 0, 3.5 gives 50 and 1 gives 100. Values
    // above 6 would be negative and are raised to 0.
    const double percent = static_cast<double>(6.0f - speed) * 100.0 / 5.0;
    return static_cast<float>(percent < 0.0 ? 0.0 : percent);
}

void PartsCollectionCell::onAssignMemberVariable() {
    PartsPartyCell::onAssignMemberVariable();
    // The bars sit one level below their background nodes, so the holder is looked up first; a
    // missing holder or bar gives null.
    auto bar = [this](const char* holder, const char* name) {
        engine::Node* h = getChildByName(holder);
        return h ? dynamic_cast<engine::LoadingBar*>(h->getChildByName(name)) : nullptr;
    };
    hpBar_ = bar("hp_bg_5", "_hpBar");
    atkBar_ = bar("hp_bg_5_0", "_atkBar");
    defBar_ = bar("hp_bg_5_1", "_defBar");
    speedBar_ = bar("hp_bg_5_1_0", "_speedBar");
    lblNo_ = dynamic_cast<engine::Label*>(getChildByName("_lblNo"));
    if (!hpBar_ || !atkBar_ || !defBar_ || !speedBar_) GAME_ASSERT_REPORT();
    // Bars start empty, so the first character makes them grow from zero.
    for (engine::LoadingBar* b : {hpBar_, atkBar_, defBar_, speedBar_})
        if (b) b->setPercent(0.0f);
    if (lblNo_) lblNo_->setVisible(false);
}

void PartsCollectionCell::onFinishedLoader() { PartsPartyCell::onFinishedLoader(); }

void PartsCollectionCell::initUI() {
    // Both backgrounds get the same picture, so the leader flag makes no difference here. They
    // must be set before the base initUI, which reads them.
    backgroundLeader_ = kBackground;
    background_ = kBackground;
    PartsPartyCell::initUI();
    // The base initUI shows this button for a character that is not the leader, so it has to be
    // hidden again afterwards.
    if (btnChangeLeader_) btnChangeLeader_->setVisible(false);
}

void PartsCollectionCell::onEnter() {
    PartsPartyCell::onEnter();
    if (btnChangeLeader_) btnChangeLeader_->setVisible(false);
    // Replaces the detail caption that the base class put on this button while loading.
    setLabel(lblAbility_, CharacterScreenKit::text(kSkillStringId));
    if (!btnAbility_) return;
    btnAbility_->loadTextures(kSkillButtonFile, kSkillButtonFile, kSkillButtonFile);
    btnAbility_->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
        // Tests the master id, since a catalogue character is filled in by setMCharacterId with
        // that id alone. The test is made at the tap, so the cell may still be empty when the
        // listener is added.
        if (type == engine::Widget::TouchEventType::ENDED && character_.m_character_id > 0) openLearnList();
    });
}

void PartsCollectionCell::openLearnList() {
    SceneLearnAbility* learn = SceneLearnAbility::createFromLayout();
    if (!learn) {
        GAME_ASSERT_REPORT();
        return;
    }
    learn->show();
    learn->setICharacter(character_);
}

void PartsCollectionCell::setMCharacterId(int mCharacterId, bool collected) {
    iCharacterId_ = 0;
    // The limit-up count is carried over the reset, so a value already in character_ survives the
    // change of character.
    const int limitUp = character_.limit_up;
    character_ = Character();
    character_.m_character_id = mCharacterId;
    character_.level = 1;
    character_.limit_up = limitUp;
    if (!MDataTableCharacterManager::getInstance()->selectCharacter(mCharacterId, &master_)) return;
    initUI();
    // Has to follow initUI, which passes on the tag under which getAnimation looks for the
    // picture.
    if (PartsSSPlayer* animation = getAnimation()) {
        // A character not yet collected is coloured black, so that only its outline shows; 255
        // leaves the picture in its own colours.
        const int c = collected ? 255 : 0;
        animation->getPlayer()->setColor(c, c, c);
    }
    // Overwrites the real name that initUI has just written, so this line must stay after it.
    setLabel(lblName_, collected ? master_.name : "???");
    if (lblNo_) {
        char text[32];
        std::snprintf(text, sizeof text, "No.%d", master_.number);
        lblNo_->setString(text);
        lblNo_->setVisible(true);
    }
    // The captions come with the kind, as the cell may be filled before it enters the screen.
    engine::Label* captions[] = {lblAtk_, lblDef_, lblHP_, lblSpeed_};
    for (size_t i = 0; i < 4; ++i) setLabel(captions[i], CharacterScreenKit::text(kCaptionStringIds[i]));
    reloadHpBar();
    reloadAtkBar();
    reloadDefBar();
    reloadSpeedBar();
}

void PartsCollectionCell::reloadHpBar() {
    // Storing the target first also redirects a bar that is already moving: its step reads this
    // field on each run, even though setBarGage then returns early.
    hpTarget_ = hpTarget(master_.hp);
    setBarGage("hp");
}

void PartsCollectionCell::reloadAtkBar() {
    atkTarget_ = attackTarget(master_.attack);
    setBarGage("atk");
}

void PartsCollectionCell::reloadDefBar() {
    defTarget_ = defenseTarget(master_.defense);
    setBarGage("def");
}

void PartsCollectionCell::reloadSpeedBar() {
    speedTarget_ = speedTarget(master_.speed);
    setBarGage("speed");
}

engine::LoadingBar* PartsCollectionCell::getBar(const std::string& key) const {
    if (key == "hp") return hpBar_;
    if (key == "atk") return atkBar_;
    if (key == "def") return defBar_;
    if (key == "speed") return speedBar_;
    return nullptr;
}

void PartsCollectionCell::setBarGage(const std::string& key) {
    // The key names both the bar and its schedule, so a bar has at most one running step. An
    // unknown key finds no bar and is ignored, which lets the step below use the bar unchecked.
    if (isScheduled(key) || !getBar(key)) return;
    schedule(
        [this, key](float dt) {
            engine::LoadingBar* bar = getBar(key);
            const float target = key == "hp" ? hpTarget_ : key == "atk" ? atkTarget_ : key == "def" ? defTarget_ : speedTarget_;
            // The bar stops on a whole percent, with the fraction dropped: a target of 27.5 ends
            // at 27.
            const float whole = std::trunc(target);
            // 100 percent a second, whatever the frame rate: a dt of 0.02 moves the bar by 2.
            const float step = dt * 100.0f;
            const float p = bar->getPercent();
            if (p < whole - step) {
                bar->setPercent(p + step);
            } else if (p > whole + step) {
                bar->setPercent(p - step);
            } else {
                // Within one step of the target the bar is set exactly, as another step could
                // overshoot and swing back and forth. With a step of 2 and a target of 27, a bar
                // at 26 lands on 27.
                bar->setPercent(whole);
                // Frees the key, so that the next setBarGage can schedule the bar again.
                unschedule(key);
            }
        },
        0.0f, key);
}
