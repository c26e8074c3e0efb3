/*
 * Lets a developer choose a character and a level and then grants that character. The two list
 * buttons open popups whose callbacks store the choice: the character id in the name label's tag,
 * the level in level_. createCharacter reads both back and shows the result in a popup. The scroll
 * offset of the character list is kept between openings, so a long list reopens where it was left.
 */
#include "Csb/SceneDebug/SceneDebugCreateCharacter.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Common/GameAssert.h"
#include "Csb/SceneDebug/DebugListPopup.h"
#include "Csb/SceneDebug/DebugScreens.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "SceneManager.h"
#include "Work/WorkDebug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {
const char* const kCharacterRow = "id:%d %s";
const char* const kLevelRow = "レベル:%d";
const char* const kSucceeded = "成功";
const char* const kFailed = "失敗";

// The row formats are this screen's own literals, never data texts.
std::string characterRow(int id, const std::string& name) {
    char text[256];
    // snprintf cuts a long row to 255 bytes plus the terminator, so a long name cannot overrun the
    // buffer.
    std::snprintf(text, sizeof text, kCharacterRow, id, name.c_str());
    return text;
}

std::string levelRow(int level) {
    char text[64];
    std::snprintf(text, sizeof text, kLevelRow, level);
    return text;
}
}  // namespace

SceneDebugCreateCharacter* SceneDebugCreateCharacter::create() {
    auto* s = new SceneDebugCreateCharacter();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

void SceneDebugCreateCharacter::onAssignMemberVariable() {
    select_ = dynamic_cast<engine::Button*>(getChildByName("select"));
    level_button_ = dynamic_cast<engine::Button*>(getChildByName("level"));
    create_ = dynamic_cast<engine::Button*>(getChildByName("btn"));
    back_ = dynamic_cast<engine::Button*>(getChildByName("backBtn"));
    lblCharacter_ = dynamic_cast<engine::Label*>(getChildByName("_lblCharacter"));
    lblLevel_ = dynamic_cast<engine::Label*>(getChildByName("_lblLevel"));
    if (!select_ || !level_button_ || !create_ || !back_ || !lblCharacter_ || !lblLevel_) GAME_ASSERT_REPORT();
}

void SceneDebugCreateCharacter::onEnter() {
    engine::Node::onEnter();
    DebugScreens::onRelease(select_, [this] { openCharacterList(); });
    DebugScreens::onRelease(level_button_, [this] { openLevelList(); });
    DebugScreens::onRelease(create_, [this] { createCharacter(); });
    DebugScreens::backTo(back_, SceneManager::SCENE_DEBUG_MENU);
}

// The tag is the only record of the chosen id, so nothing else may use this label's tag. Without
// the label the answer is 0, which createCharacter refuses.
int SceneDebugCreateCharacter::chosenCharacter() const { return lblCharacter_ ? lblCharacter_->getTag() : 0; }

void SceneDebugCreateCharacter::openCharacterList() {
    const std::vector<MData::Character>& all = MDataTableCharacterManager::getInstance()->getCharacterList();
    std::vector<std::string> rows;
    for (const MData::Character& c : all) rows.push_back(characterRow(c.id, c.name));
    // The lambda runs after this function has returned, so it captures a copy of the list; the row
    // index then still matches the texts shown. The first opening passes no offset.
    DebugListPopup::open(rows, hasOffset_ ? &offset_ : nullptr, [this, all](size_t row, const engine::Vec2& at) {
        hasOffset_ = true;
        offset_ = at;
        if (!lblCharacter_ || row >= all.size()) return;
        lblCharacter_->setString(all[row].name);
        lblCharacter_->setTag(all[row].id);
    });
}

void SceneDebugCreateCharacter::openLevelList() {
    std::vector<std::string> rows;
    for (int level = 1; level <= kMaxLevel; ++level) rows.push_back(levelRow(level));
    DebugListPopup::open(rows, nullptr, [this](size_t row, const engine::Vec2&) {
        // Rows count from 0 and levels from 1: row 0 gives level 1, and row 49 gives level 50.
        level_ = static_cast<int>(row) + 1;
        if (lblLevel_) lblLevel_->setString(levelRow(level_));
    });
}

void SceneDebugCreateCharacter::createCharacter() {
    const bool chosen = chosenCharacter() > 0 && level_ > 0;
    // The grant is not attempted until both values are chosen; a missing choice and a refused
    // grant show the same failure text.
    DebugScreens::showResult(chosen && WorkDebug::addCharacter(chosenCharacter(), level_) ? kSucceeded : kFailed);
}
