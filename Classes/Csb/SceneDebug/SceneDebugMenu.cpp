/*
 * Runs the developer menu from one table of entries. onEnter turns the labels of kEntries into a
 * text list in the same order, so a touched row is also the index of its entry. choose then either
 * switches scenes or calls the entry's grant and shows its result in a popup, leaving the menu
 * open.
 */
#include "Csb/SceneDebug/SceneDebugMenu.h"

#include <vector>

#include "Common/GameAssert.h"
#include "Csb/SceneDebug/DebugScreens.h"
#include "Csb/SceneDebug/DebugTextTable.h"
#include "SceneManager.h"
#include "Work/WorkDebug.h"
#include "engine/ui/Button.h"

namespace {

const char* const kFailed = "失敗しました";

struct Entry {
    const char* label;
    // A grant and the text of its success; none for an entry that only switches scenes.
    bool (*grant)();
    const char* done;
    // Read by choose only when grant is null; a grant entry does not change the scene.
    SceneManager::SCENE_ID scene;
};

// A new entry needs just a line here, as the labels and the bounds check follow the array.
// Touching row 4, for example, calls addCoin(1000000) and then shows that entry's success text or
// the common failure text.
const Entry kEntries[] = {
    {"エフェクトデバッグ", nullptr, nullptr, SceneManager::SCENE_DEBUG_EFFECT},
    {"キャラ作成デバッグ", nullptr, nullptr, SceneManager::SCENE_DEBUG_CREATE_CHARACTER},
    {"全キャラ100lv作成デバッグ", [] { return WorkDebug::addAllCharacters(); }, "キャラ追加しました",
     SceneManager::SCENE_DEBUG_MENU},
    {"全クエスト追加", &WorkDebug::addAllQuests, "ステージを追加しました", SceneManager::SCENE_DEBUG_MENU},
    {"1000000コイン追加", [] { return WorkDebug::addCoin(1000000); }, "コインを追加しました",
     SceneManager::SCENE_DEBUG_MENU},
    {"10000ダイヤ追加", [] { return WorkDebug::addDiamond(10000); }, "ダイヤを追加しました",
     SceneManager::SCENE_DEBUG_MENU},
    {"1000ダイヤ追加", [] { return WorkDebug::addDiamond(1000); }, "ダイヤを追加しました",
     SceneManager::SCENE_DEBUG_MENU},
    {"100ダイヤ追加", [] { return WorkDebug::addDiamond(100); }, "ダイヤを追加しました", SceneManager::SCENE_DEBUG_MENU},
    {"全アイテム追加", &WorkDebug::addAllItems, "全アイテムを追加しました", SceneManager::SCENE_DEBUG_MENU},
};

}  // namespace

SceneDebugMenu* SceneDebugMenu::create() {
    auto* s = new SceneDebugMenu();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

void SceneDebugMenu::onAssignMemberVariable() {
    pos_ = getChildByName("pos");
    backBtn_ = dynamic_cast<engine::Button*>(getChildByName("backBtn"));
    if (!pos_ || !backBtn_) GAME_ASSERT_REPORT();
}

void SceneDebugMenu::onEnter() {
    engine::Node::onEnter();
    DebugScreens::backTo(backBtn_, SceneManager::SCENE_BATTLE);
    // The list is built on the first entry and kept, so entering again does not add a second one.
    if (table_ || !pos_) return;
    std::vector<std::string> labels;
    for (const Entry& e : kEntries) labels.push_back(e.label);
    table_ = DebugTextTable::create(engine::Size(kTableWidth, kTableHeight), kRowHeight, labels);
    if (!table_) {
        GAME_ASSERT_REPORT();
        return;
    }
    table_->setPosition(kTableX, 0.0f);
    table_->onChoose = [this](size_t row) { choose(row); };
    pos_->addChild(table_);
}

void SceneDebugMenu::choose(size_t row) {
    // choose is public and can be called without a touch, so the row is checked against the
    // array's length first.
    if (row >= sizeof kEntries / sizeof kEntries[0]) return;
    const Entry& e = kEntries[row];
    if (!e.grant) {
        SceneManager::getInstance()->changeScene(e.scene);
        return;
    }
    DebugScreens::showResult(e.grant() ? e.done : kFailed);
}
