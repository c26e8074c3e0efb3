/*
 * Runs the arena home screen. onEnter() places and labels the controls, connects the buttons and
 * icons, draws the party and starts the mission check; onExit() undoes the listener. The party
 * lives in three UserDefault slots: the chooser writes them, reloadParty() draws the icons from
 * them and startBattle() checks them before the match intro. A player without a name is asked for
 * one first. ArinaManager supplies the player's name and match counts.
 */
#include "Csb/SceneArena/SceneArena.h"

#include <string>

#include "Common/AudioManager.h"
#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/NativeLauncher.h"
#include "Common/SettingsKeys.h"
#include "Common/TabSceneBase.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/Common/PartsTabSubScreen.h"
#include "Csb/SceneArena/PartsArenaName.h"
#include "Csb/SceneArena/PartsArenaNameReader.h"
#include "Csb/SceneArena/PartsArenaPartyChange.h"
#include "Csb/SceneArena/PartsArenaPointReader.h"
#include "Csb/SceneArena/PartsArenaRankingReader.h"
#include "Csb/SceneArena/PartsEditPopup.h"
#include "Csb/SceneArena/SceneArenaMission.h"
#include "Csb/SceneArena/SceneArenaRankingReader.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Csb/SceneStrengthen/PartsCharacterIconReader.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableMissionManager.h"
#include "Network/ArinaManager.h"
#include "Network/NGameNetwork.h"
#include "SceneManager.h"
#include "Work/WorkMission.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {

// Index i belongs to icons_[i], whose tag is i + 1.
const char* const kSlotKeys[ArenaRules::kPartySlots] = {SettingsKeys::kArenaSlot1, SettingsKeys::kArenaSlot2,
                                                        SettingsKeys::kArenaSlot3};
// The same event name as PartsArenaPlate::kEventReload, so one event redraws the plates and the
// party icons together.
constexpr const char* kEventReload = "kEventReload";

// The slot key of an icon's tag: 1 and 2 name their slot, anything else the third.
const char* slotKeyOfTag(int tag) {
    if (tag == 1) return SettingsKeys::kArenaSlot1;
    if (tag == 2) return SettingsKeys::kArenaSlot2;
    return SettingsKeys::kArenaSlot3;
}

void setLabel(engine::Node* root, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(root->getChildByName(name)))
        label->setString(text);
    else
        GAME_ASSERT_REPORT();
}

void onTouchEnd(engine::Button* button, std::function<void()> action) {
    if (!button) {
        // A missing button is reported and loses only its own action; the others are still
        // connected.
        GAME_ASSERT_REPORT();
        return;
    }
    button->addTouchEventListener([action = std::move(action)](engine::Ref*, engine::Widget::TouchEventType type) {
        // Acts on release only; a touch that is cancelled does nothing.
        if (type == engine::Widget::TouchEventType::ENDED) action();
    });
}

}  // namespace

SceneArena* SceneArena::create() {
    auto* scene = new SceneArena();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// The home layout holds nodes of these classes, so their readers must be known before the loader
// reaches them.
void SceneArena::onRegisterCustomClass() {
    PartsArenaNameReader::registerReader();
    PartsArenaPointReader::registerReader();
    PartsArenaRankingReader::registerReader();
    PartsCharacterIconReader::registerReader();
}

void SceneArena::onAssignMemberVariable() {
    btnBattle_ = dynamic_cast<engine::Button*>(getChildByName("_btnBattle"));
    btnBack_ = dynamic_cast<engine::Button*>(getChildByName("_buttonBack"));
    btnRank_ = dynamic_cast<engine::Button*>(getChildByName("_buttonRank"));
    btnMission_ = dynamic_cast<engine::Button*>(getChildByName("_buttonMission"));
    missionNew_ = getChildByName("_spMissionNew");
    kuro_ = getChildByName("kuro_1");
    name_ = dynamic_cast<PartsArenaName*>(getChildByName("FileNode_2"));
    for (size_t i = 0; i < icons_.size(); ++i) {
        icons_[i] = dynamic_cast<PartsCharacterIcon*>(getChildByName("_characterIcon" + std::to_string(i + 1)));
        // The tag ties the icon to its setting: slotKeyOfTag() turns 1, 2 and 3 back into the slot
        // keys when a member is changed.
        if (icons_[i]) icons_[i]->setTag(static_cast<int>(i) + 1);
    }
    // kuro_ and missionNew_ are not required here; the code that uses them tests for null.
    if (!btnBattle_ || !btnBack_ || !btnRank_ || !btnMission_ || !name_ || !icons_[0] || !icons_[1] || !icons_[2])
        GAME_ASSERT_REPORT();
}

void SceneArena::onEnter() {
    Node::onEnter();
    // Keeps a repeated enter without an exit between from moving the bottom row again or adding a
    // second listener.
    if (entered_) return;
    entered_ = true;
    NativeLauncher::setVisibleBanner(true);
    fitBottom();
    setTexts();
    installButtons();
    AudioManager::getInstance()->playBackgroundMusic(kMusic, true, kVolume);
    // Handed to the scheduler with no delay, so the popup opens after onEnter() has finished and
    // not in the middle of it.
    if (ArinaManager::getInstance()->getPlayer().name.empty())
        scheduleOnce([this](float) { openNamePopup(); }, 0.0f, kNameTimerKey);
    for (PartsCharacterIcon* icon : icons_)
        if (icon) icon->setCallback([this](PartsCharacterIcon* touched) { openPartyChange(touched); });
    reloadParty();
    // Checked once now, since the timer below first fires only after kMissionCheckSeconds.
    checkMissionMark();
    schedule([this](float) { checkMissionMark(); }, kMissionCheckSeconds, kMissionTimerKey);
    reloadListener_ = engine::EventListenerCustom::create(kEventReload, [this](engine::EventCustom*) { reloadParty(); });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(reloadListener_, this);
}

void SceneArena::onExit() {
    if (reloadListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(reloadListener_);
    // The dispatcher owns the listener, so the pointer is dropped once it has been removed.
    reloadListener_ = nullptr;
    entered_ = false;
    Node::onExit();
}

// Lifts the bottom row by the screen margin, then stretches the band kuro_ to suit. The order
// matters: the band is measured from the mission button's new position.
void SceneArena::fitBottom() {
    const float margin = BattleManager::getInstance()->screenMargin;
    for (const char* name : {"_buttonBack", "_buttonRank", "_buttonMission", "_spMissionNew", "_lbBottomBtnBack",
                             "_lbBottomBtnRank", "_lbBottomBtnMission"})
        if (engine::Node* node = getChildByName(name)) node->setPositionY(node->getPositionY() + margin);
    if (!kuro_ || !btnMission_) return;
    const float height = kuro_->getContentSize().height;
    const float bottomOfButton = btnMission_->getBoundingBox().getMinY();
    // The scale is the distance from the band's own y to kBandGap below the button, over its
    // unscaled height. With the band at 0, that upper edge at 150 and a height of 100, the scale
    // is 1.5. A height of 0 is skipped to avoid dividing by it.
    if (height > 0.0f) kuro_->setScaleY((bottomOfButton - kBandGap - kuro_->getPositionY()) / height);
}

void SceneArena::setTexts() {
    const UserInfo& player = ArinaManager::getInstance()->getPlayer();
    setLabel(this, "_lbParty", CommonText::get(kTextParty));
    setLabel(this, "_lblRankTitle", CommonText::get(kTextRank));
    setLabel(this, "_lblPointTitle", CommonText::get(kTextPoints));
    setLabel(this, "_lblBattle", CommonText::get(kTextBattles));
    setLabel(this, "_lblWin", CommonText::get(kTextWins));
    setLabel(this, "_lbBottomBtnBack", CommonText::get(kTextBack));
    setLabel(this, "_lbBottomBtnRank", CommonText::get(kTextRanking));
    setLabel(this, "_lbBottomBtnMission", CommonText::get(kTextMissions));
    // Battles are wins plus losses, so 7 and 5 show 12. Widening before the addition keeps two
    // large counts from wrapping in a narrower type.
    setLabel(this, "_lblBattleCount", std::to_string(static_cast<unsigned long long>(player.win) + player.lose));
    setLabel(this, "_lblWinCount", std::to_string(player.win));
}

void SceneArena::installButtons() {
    if (btnBattle_) btnBattle_->setPressedActionEnabled(true);
    onTouchEnd(btnBattle_, [this] { startBattle(); });
    onTouchEnd(btnBack_, [] { SceneManager::getInstance()->changeScene(SceneManager::SCENE_BATTLE); });
    onTouchEnd(btnRank_, [this] { openRanking(); });
    onTouchEnd(btnMission_, [this] { openMissions(); });
}

// Reads the stored slots and not the icons. An unset slot reads as kEmptySlot, and an incomplete
// party gets a message in place of the scene change.
void SceneArena::startBattle() {
    auto* settings = engine::UserDefault::getInstance();
    if (!ArenaRules::isPartyComplete(settings->getIntegerForKey(kSlotKeys[0], ArenaRules::kEmptySlot),
                                     settings->getIntegerForKey(kSlotKeys[1], ArenaRules::kEmptySlot),
                                     settings->getIntegerForKey(kSlotKeys[2], ArenaRules::kEmptySlot))) {
        PartsPopup::createPopup(CommonText::get(kTextPartyIncomplete), nullptr);
        return;
    }
    SceneManager::getInstance()->changeScene(SceneManager::SCENE_ARENA_START);
}

void SceneArena::openRanking() {
    // The ranking screen is created from its layout by file name, so its reader is registered here
    // first.
    SceneArenaRankingReader::registerReader();
    if (TabSceneBase* ranking = PartsTabSubScreen::createScreen(kRankingLayout, CommonText::get(kTextRanking)))
        ranking->show();
}

void SceneArena::openMissions() {
    if (SceneArenaMission* missions = SceneArenaMission::createFromLayout()) missions->show();
}

// Opens the chooser for the touched icon's slot. The choice goes to the settings first, and the
// icons are then redrawn from there.
void SceneArena::openPartyChange(PartsCharacterIcon* icon) {
    if (!icon) return;
    PartsArenaPartyChange* chooser = PartsArenaPartyChange::createFromLayout();
    if (!chooser) {
        GAME_ASSERT_REPORT();
        return;
    }
    // Tells the chooser which owned character now holds the slot.
    chooser->setPartyMember(icon->getICharacterId());
    // The callback keeps the tag and not the icon: the slot number is all it needs to find the
    // key.
    const int tag = icon->getTag();
    chooser->setCallback([this, tag](int iCharacterId) {
        auto* settings = engine::UserDefault::getInstance();
        const char* key = slotKeyOfTag(tag);
        // Kept for a failed flush: if the slot held 12 and 30 was chosen, 12 is put back and the
        // redraw below shows 12 again.
        const int before = settings->getIntegerForKey(key, ArenaRules::kEmptySlot);
        settings->setIntegerForKey(key, iCharacterId);
        if (!settings->flush()) {
            // Not stored: the party stays as it was on the device.
            settings->setIntegerForKey(key, before);
            PartsPopup::createPopup(CommonText::get(kTextSaveFailed), nullptr);
        }
        // Runs after success and failure alike, so the icons match the settings in both cases.
        reloadParty();
    });
    chooser->show();
}

void SceneArena::openNamePopup() {
    PartsEditPopup* popup = PartsEditPopup::createFromLayout(CommonText::get(kTextFirstName));
    if (!popup) {
        GAME_ASSERT_REPORT();
        return;
    }
    // The popup calls this after it has closed, with line breaks already removed and the name not
    // empty. The name plate is updated here directly, with no reload event.
    popup->setCallback([this](const std::string& name) {
        NGameNetwork::changeName(name, nullptr, nullptr);
        if (name_) name_->setText(name);
    }, true);
    // Shown only after the callback is set, because the popup ignores its confirm button until
    // then.
    popup->show();
}

// Draws each icon from its own slot, so a gap stays where it is: with slot 2 empty, icons 1 and 3
// are filled and icon 2 is cleared.
void SceneArena::reloadParty() {
    auto* settings = engine::UserDefault::getInstance();
    auto* owned = IDataTableCharacterManager::getInstance();
    for (size_t i = 0; i < icons_.size(); ++i) {
        PartsCharacterIcon* icon = icons_[i];
        if (!icon) continue;
        const int id = settings->getIntegerForKey(kSlotKeys[i], 0);
        // Both tests are needed: 0 means an unset slot, and a stored id may belong to a character
        // no longer owned.
        if (id > 0 && owned->existCharacter(id))
            icon->setCharacterI(id);
        else
            icon->clear();
    }
}

// Sets the mark both ways, so it also goes out once no achieved arena mission is left.
void SceneArena::checkMissionMark() {
    if (missionNew_) missionNew_->setVisible(WorkMission::existAchieveMission(MDataTableMissionManager::TYPE_ARENA));
}
