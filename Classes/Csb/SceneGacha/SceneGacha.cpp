/*
 * Sells gacha draws from the tab and opens the rates. A tap on a draw button goes through confirm,
 * and the accepted popup runs tapGachaBtn or tap11GachaBtn, which check the diamonds and hand a
 * machine to showMachine. That one stores the draw through setGachaId before it stops the battle
 * and puts the machine on screen. The first-draw bonus is read from the saved settings: it changes
 * the labels of the single draw and the rarity passed on. The machine's reload event makes
 * reloadGachaButton read the setting again.
 */
#include "Csb/SceneGacha/SceneGacha.h"

#include <functional>
#include <string>

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/NativeLauncher.h"
#include "Common/SettingsKeys.h"
#include "Common/TextFormat.h"
#include "Common/UserDefaultCipher.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneGacha/PartsGachaAnime.h"
#include "Csb/SceneGacha/PartsGachaAnime11ren.h"
#include "Csb/SceneGacha/PartsGachaSlideBanner.h"
#include "Csb/SceneGacha/PartsGachaSlideBannerReader.h"
#include "Csb/SceneGacha/PartsPopupGachaRate.h"
#include "Csb/SceneGacha/SceneGachaReader.h"
#include "Work/WorkCommon.h"
#include "Work/WorkGacha.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/base/RefPtr.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {
constexpr const char* kAnalyticsCategory = "gacha";
constexpr const char* kSingleAction = "1_gacha";
constexpr const char* kElevenAction = "11_gacha";

int price(WorkGacha::kGachaType type) { return WorkGacha::kGachaPrice[type]; }

// Null for a null parent, so that a missing button yields missing labels and
// onAssignMemberVariable can report them together.
engine::Label* labelOf(engine::Node* parent, const char* name) {
    return parent ? dynamic_cast<engine::Label*>(parent->getChildByName(name)) : nullptr;
}

void setText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

// Acts on the release only, not on the press or a cancelled touch; a missing button is skipped.
void onRelease(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    button->setPressedActionEnabled(true);
    button->addTouchEventListener([action](engine::Ref*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::ENDED) action();
    });
}

void showMessage(int stringId) { PartsPopup::createPopup(CommonText::get(stringId), nullptr); }
}  // namespace

SceneGacha* SceneGacha::create() {
    auto* s = new SceneGacha();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

// The reader must be registered before the load. Returns null when the root is not a SceneGacha.
SceneGacha* SceneGacha::createFromLayout() {
    SceneGachaReader::registerReader();
    return dynamic_cast<SceneGacha*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void SceneGacha::onRegisterCustomClass() {
    PartsLargeTableReader::registerReader();
    PartsGachaSlideBannerReader::registerReader();
}

void SceneGacha::onAssignMemberVariable() {
    largePopup_ = dynamic_cast<PartsLargeTable*>(getChildByName("_largePopup"));
    btnGachaNormal_ = dynamic_cast<engine::Button*>(getChildByName("_btnGachaNormal"));
    lblGacha_ = labelOf(btnGachaNormal_, "_lblGacha");
    lblGacha0_ = labelOf(btnGachaNormal_, "_lblGacha_0");
    lblPrice_ = labelOf(btnGachaNormal_, "_lblPrice");
    btnGacha11ren_ = dynamic_cast<engine::Button*>(getChildByName("_btnGacha11ren"));
    lbl11Gacha_ = labelOf(btnGacha11ren_, "_lblGacha");
    lbl11Price_ = labelOf(btnGacha11ren_, "_lblPrice");
    btnRate_ = dynamic_cast<engine::Button*>(getChildByName("_btnRate"));
    lblRate_ = labelOf(btnRate_, "_lblRate");
    banner_ = dynamic_cast<PartsGachaSlideBanner*>(getChildByName("_slideBanner"));
    // banner_ is left out of the check: nothing here depends on it.
    if (!largePopup_ || !btnGachaNormal_ || !lblGacha_ || !lblGacha0_ || !lblPrice_ || !btnGacha11ren_ ||
        !lbl11Gacha_ || !lbl11Price_ || !btnRate_ || !lblRate_)
        GAME_ASSERT_REPORT();
    onRelease(btnGachaNormal_, [this] {
        // The bonus is read at the tap and kept for the draw, so accepting the popup uses the
        // value from before it opened.
        const bool bonus = isFirstDrawBonusAvailable();
        confirm(price(WorkGacha::kGachaTypeSingle), kSingleAction, [this, bonus] { tapGachaBtn(bonus); });
    });
    onRelease(btnGacha11ren_,
              [this] { confirm(price(WorkGacha::kGachaTypeEleven), kElevenAction, [this] { tap11GachaBtn(); }); });
    onRelease(btnRate_, [this] { tapRateBtn(); });
}

void SceneGacha::onEnter() {
    TabSceneBase::onEnter();
    reloadGachaButton();
    // onEnter can run more than once for the same node; the listener is added just the first time.
    if (!listener_) {
        listener_ = engine::EventListenerCustom::create(PartsGachaAnimeBase::kEventFinishGachaReload,
                                                        [this](engine::EventCustom*) { reloadGachaButton(); });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    }
    if (largePopup_) {
        largePopup_->setTitle(CommonText::get(kTitleStringId));
        largePopup_->closeCallback = [this] {
            // A second call of the close callback is ignored, so removeDialog runs once from here.
            if (closing_) return;
            closing_ = true;
            removeDialog(nullptr);
        };
    }
    setText(lbl11Gacha_, CommonText::get(kElevenStringId));
    setText(lblRate_, CommonText::get(kRateStringId));
    setText(lblPrice_, std::to_string(price(WorkGacha::kGachaTypeSingle)));
    setText(lbl11Price_, std::to_string(price(WorkGacha::kGachaTypeEleven)));
}

// The untaken value is also the fallback, so a player with no saved entry counts as having the
// bonus.
bool SceneGacha::isFirstDrawBonusAvailable() {
    return UserDefaultCipher::getIntValue(SettingsKeys::kFirstDrawBonus, SettingsKeys::kFirstDrawNotTaken) ==
           SettingsKeys::kFirstDrawNotTaken;
}

void SceneGacha::reloadGachaButton() {
    const bool bonus = isFirstDrawBonusAvailable();
    setText(lblGacha_, CommonText::get(bonus ? kBonusStringId : kSingleStringId));
    if (lblGacha0_) {
        lblGacha0_->setVisible(bonus);
        // The note is written just when it is shown; a hidden label keeps its old text.
        if (bonus) lblGacha0_->setString(CommonText::get(kBonusNoteStringId));
    }
}

// The draw action is moved into the popup, which runs it on acceptance. The price here only fills
// the question; the check of the diamonds follows in the action itself.
void SceneGacha::confirm(int diamonds, const char* action, std::function<void()> draw) {
    PartsPopup* popup = PartsPopup::createPopup(TextFormat::format(CommonText::get(kConfirmStringId), diamonds),
                                                std::move(draw), kConfirmPopupName);
    if (!popup) return;
    popup->setNegativeButton(CommonText::get(kCancelStringId), nullptr, true);
    popup->show();
    // Sent as the question opens, so it counts refused draws too.
    NativeLauncher::sendEvent(kAnalyticsCategory, action, "", 0);
}

void SceneGacha::tapGachaBtn(bool firstDrawBonus) {
    // Checked here, after the popup, so the balance is the one at the moment of the draw.
    if (!WorkCommon::hasEnoughDiamond(price(WorkGacha::kGachaTypeSingle))) {
        showMessage(kNotEnoughStringId);
        return;
    }
    // Rarity 4 goes to the machine for a bonus draw, 0 for an ordinary one.
    showMachine(PartsGachaAnime::createFromLayout(), firstDrawBonus ? kBonusRarity : 0);
}

void SceneGacha::tap11GachaBtn() {
    if (!WorkCommon::hasEnoughDiamond(price(WorkGacha::kGachaTypeEleven))) {
        showMessage(kNotEnoughStringId);
        return;
    }
    showMachine(PartsGachaAnime11ren::createFromLayout(), 0);
}

void SceneGacha::showMachine(PartsGachaAnimeBase* machine, int rarity) {
    if (!machine) {
        GAME_ASSERT_REPORT();
        showMessage(kSaveFailedStringId);
        return;
    }
    // Held while the draw runs: nothing else owns it until it joins the scene.
    engine::RefPtr<PartsGachaAnimeBase> keep(machine);
    // Comes before the battle stops and the machine appears, so a failed draw leaves the battle
    // running and only a message is raised.
    if (!machine->setGachaId(rarity)) {
        showMessage(kSaveFailedStringId);
        return;
    }
    // The battle beneath stands still until the way back builds it anew.
    if (auto* battle = dynamic_cast<SceneBattle*>(BattleManager::getInstance()->sceneBattle)) battle->unscheduleUpdate();
    PartsGachaAnimeBase::addToRunningScene(machine, PartsGachaAnimeBase::kLayerZOrder);
}

void SceneGacha::tapRateBtn() {
    if (PartsPopupGachaRate* popup = PartsPopupGachaRate::createFromLayout()) popup->show();
}
