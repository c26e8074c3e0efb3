/*
 * Builds the rates popup from the layout for the device language and fills in the counts of kinds.
 * The loaded nodes are looked up by name first, and onEnter then writes through getCountLabel, so
 * a missing label costs only its own text. One finished tap on the button closes the popup.
 */
#include "Csb/SceneGacha/PartsPopupGachaRate.h"

#include "Common/GameAssert.h"
#include "Csb/SceneGacha/PartsPopupGachaRateReader.h"
#include "Database/MDataManager/MDataTableGachaManager.h"
#include "Work/GachaSceneRules.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {
bool isJapanese() { return engine::Device::getLanguage() == engine::Device::Language::Japanese; }
}  // namespace

PartsPopupGachaRate* PartsPopupGachaRate::create() {
    auto* p = new PartsPopupGachaRate();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

// Registers the reader before loading, since the loader needs it to build this class as the
// layout's root. Returns null, after a report, when the load fails or the root is of another type.
PartsPopupGachaRate* PartsPopupGachaRate::createFromLayout() {
    PartsPopupGachaRateReader::registerReader();
    auto* popup = dynamic_cast<PartsPopupGachaRate*>(
        engine::LayoutLoader::getInstance()->createNode(isJapanese() ? kLayoutFileJa : kLayoutFileEn));
    if (!popup) GAME_ASSERT_REPORT();
    return popup;
}

void PartsPopupGachaRate::onAssignMemberVariable() {
    auto label = [this](const char* name) { return dynamic_cast<engine::Label*>(getChildByName(name)); };
    textUr_ = label("text_ur");
    textSsr_ = label("text_ssr");
    textSr_ = label("text_sr");
    textR_ = label("text_r");
    auto* button = dynamic_cast<engine::Button*>(getChildByName("button"));
    if (!textUr_ || !textSsr_ || !textSr_ || !textR_ || !button) GAME_ASSERT_REPORT();
    if (!button) return;
    button->setPressedActionEnabled(true);
    button->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
        // closing_ lets only the first finished tap through, so removeDialog runs once from here.
        if (type != engine::Widget::TouchEventType::ENDED || closing_) return;
        closing_ = true;
        removeDialog(nullptr);
    });
}

void PartsPopupGachaRate::onEnter() {
    PopupLayer::onEnter();
    MDataTableGachaManager* gacha = MDataTableGachaManager::getInstance();
    const bool japanese = isJapanese();
    // Rarity 1 is left out: its label keeps the text from the layout.
    for (int rarity : {4, 3, 2})
        if (engine::Label* label = getCountLabel(rarity))
            label->setString(GachaSceneRules::rateText(gacha->getGachaRarityCount(rarity), japanese));
}

engine::Label* PartsPopupGachaRate::getCountLabel(int rarity) const {
    switch (rarity) {
        case 4:
            return textUr_;
        case 3:
            return textSsr_;
        case 2:
            return textSr_;
        case 1:
            return textR_;
        default:
            return nullptr;
    }
}
