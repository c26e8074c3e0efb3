/*
 * Plays a skill effect on a sample character so that its look and place can be checked. onEnter
 * wires the buttons and stands the character on its anchor; the list popup writes a picked id into
 * the text field. playEffect always starts from that field, so typed and picked ids take the same
 * path: look up the effect, turn its position code into a point with placeFor, and add the effect
 * to the character or the screen.
 */
#include "Csb/SceneDebug/SceneDebugEffect.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/GameAssert.h"
#include "Csb/Common/PartsCharacter.h"
#include "Csb/SceneBattle/PartsSkillEffect.h"
#include "Csb/SceneDebug/DebugListPopup.h"
#include "Csb/SceneDebug/DebugScreens.h"
#include "Database/MDataManager/MDataTableSkillManager.h"
#include "SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"

namespace {

const char* const kMissing = "ないよ";

// The values are the position codes stored in the effect data, so they must not be renumbered.
enum Position { kMiddle = 0, kTop = 1, kFeet = 2, kScene = 3 };

std::string effectRow(int id, const std::string& name) {
    char text[256];
    std::snprintf(text, sizeof text, "id:%d %s", id, name.c_str());
    return text;
}

}  // namespace

SceneDebugEffect* SceneDebugEffect::create() {
    auto* s = new SceneDebugEffect();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

void SceneDebugEffect::onAssignMemberVariable() {
    select_ = dynamic_cast<engine::Button*>(getChildByName("select"));
    play_ = dynamic_cast<engine::Button*>(getChildByName("button"));
    back_ = dynamic_cast<engine::Button*>(getChildByName("backBtn"));
    idField_ = dynamic_cast<engine::EditBox*>(getChildByName("effectIdArea"));
    targetPos_ = getChildByName("targetPos");
    if (!select_ || !play_ || !back_ || !idField_ || !targetPos_) GAME_ASSERT_REPORT();
}

void SceneDebugEffect::onEnter() {
    engine::Node::onEnter();
    DebugScreens::onRelease(select_, [this] { openEffectList(); });
    DebugScreens::onRelease(play_, [this] { playEffect(); });
    DebugScreens::backTo(back_, SceneManager::SCENE_DEBUG_MENU);
    // The listeners are set on each entry, but a character that already exists is kept, so a
    // second one is not added.
    if (character_ || !targetPos_) return;
    character_ = PartsCharacter::create();
    if (!character_ || !character_->initCharacter(kCharacterId)) {
        GAME_ASSERT_REPORT();
        return;
    }
    targetPos_->addChild(character_);
}

void SceneDebugEffect::openEffectList() {
    const std::vector<MData::Effect>& all = MDataTableSkillManager::getInstance()->getEffectList();
    std::vector<std::string> rows;
    for (const MData::Effect& e : all) rows.push_back(effectRow(e.id, e.name));
    // The callback outlives this function and therefore holds its own copy of the list, from which
    // the row is turned back into an id.
    DebugListPopup::open(rows, hasOffset_ ? &offset_ : nullptr, [this, all](size_t row, const engine::Vec2& at) {
        hasOffset_ = true;
        offset_ = at;
        if (idField_ && row < all.size()) idField_->setText(std::to_string(all[row].id));
    });
}

// Fills in the point and tells through onScene which parent it belongs to. For a height of 300,
// code 0 gives (0, 150), code 1 gives (0, 300) and code 2 gives (0, 0), while code 3 gives (426,
// 0) on the screen. For an unknown code onScene is false and the point is left untouched.
bool SceneDebugEffect::placeFor(int position, float characterHeight, bool* onScene, engine::Vec2* at) {
    *onScene = false;
    switch (position) {
        case kMiddle:
            *at = engine::Vec2(0.0f, characterHeight * 0.5f);
            return true;
        case kTop:
            *at = engine::Vec2(0.0f, characterHeight);
            return true;
        case kFeet:
            *at = engine::Vec2(0.0f, 0.0f);
            return true;
        case kScene:
            *onScene = true;
            *at = engine::Vec2(kSceneEffectX, kSceneEffectY);
            return true;
        default:
            return false;
    }
}

bool SceneDebugEffect::playEffect() {
    if (!idField_) return false;
    // atoi gives 0 for text that does not start with a number, including the missing message
    // itself, so such input is looked up as id 0.
    const int id = std::atoi(idField_->getText().c_str());
    const MData::Effect* effect = MDataTableSkillManager::getInstance()->getEffect(id);
    if (!effect) {
        idField_->setText(kMissing);
        return false;
    }
    const float height = character_ ? character_->getHeight() * character_->getScaleY() : 0.0f;
    bool onScene = false;
    engine::Vec2 at;
    // A code outside the four known ones is reported and nothing is created.
    if (!placeFor(effect->position, height, &onScene, &at)) {
        GAME_ASSERT_REPORT();
        return false;
    }
    PartsSkillEffect* shown = PartsSkillEffect::create();
    if (!shown) return false;
    shown->initEffect(id, nullptr);
    shown->setPosition(at);
    // The point is relative to the parent, so the parent has to match what placeFor chose. If
    // there is no character, the screen takes the effect instead.
    engine::Node* holder = onScene ? static_cast<engine::Node*>(this) : character_;
    (holder ? holder : this)->addChild(shown);
    return true;
}
