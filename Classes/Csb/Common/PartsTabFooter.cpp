/*
 * Fills the footer from one table and opens the area behind a tapped tab. Once the layout's
 * children exist, onAssignMemberVariable finds each button by name, sets its label and adds it to
 * the base class. The base then calls tapTabButton, which hands the button to tabHandler if one is
 * set, and otherwise looks up its name in the same table to change scene or show a sub-screen.
 */
#include "Csb/Common/PartsTabFooter.h"

#include <string>

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Csb/Common/PartsTabSubScreen.h"
#include "Csb/SceneMenu/SceneMenuReader.h"
#include "Csb/SceneShop/SceneShopReader.h"
#include "Csb/SceneGacha/SceneGachaReader.h"
#include "Csb/SceneStrengthen/ScenePowerUpReader.h"
#include "Csb/SceneStrengthen/SceneStrengthenReader.h"
#include "SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {

// The button name serves three times: to find the node in the layout, to recognise the tapped tab
// and to name the opened screen. The string id gives both the label and the sub-screen's title.
struct FooterTab {
    const char* button;
    const char* label;
    const char* icon;
    int titleStringId;
    // None for the arena, which is a top-level scene.
    const char* layoutFile;
    // Registers the sub-screen's reader; none while that screen is not built, and its layout
    // then opens inside a plain sub-screen.
    void (*registerReader)();
};

// The order here is the order of the tab indexes used by getTabButton.
const FooterTab kTabs[] = {
    {"_btnStrengthen", "_lblStrengthen", "_iconStrengthen", 30, "SceneStrengthen.csb", &SceneStrengthenReader::registerReader},
    {"_btnArena", "_lblArena", "_iconArena", 187, nullptr, nullptr},
    {"_btnPowUp", "_lblPowUp", "_iconPowUp", 1, "ScenePowerUp.csb", &ScenePowerUpReader::registerReader},
    {"_btnShop", "_lblShop", "_iconShop", 4, "SceneShop.csb", &SceneShopReader::registerReader},
    {"_btnGacha", "_lblGacha", "_iconGacha", 65, "SceneGacha.csb", &SceneGachaReader::registerReader},
    {"_btnMenu", "_lblMenu", "_iconMenu", 75, "SceneMenu.csb", &SceneMenuReader::registerReader},
};

}  // namespace

PartsTabFooter* PartsTabFooter::create() {
    auto* f = new PartsTabFooter();
    if (!f->init()) {
        f->release();
        return nullptr;
    }
    f->autorelease();
    return f;
}

void PartsTabFooter::onAssignMemberVariable() {
    for (const FooterTab& entry : kTabs) {
        TabButton tab;
        tab.button = dynamic_cast<engine::Button*>(getChildByName(entry.button));
        if (!tab.button) {
            GAME_ASSERT_REPORT();
            // A missing button takes up no index, so the later tabs move down: without
            // "_btnArena", index 1 is "_btnPowUp".
            continue;
        }
        tab.label = dynamic_cast<engine::Label*>(tab.button->getChildByName(entry.label));
        tab.icon = tab.button->getChildByName(entry.icon);
        if (tab.label) tab.label->setString(CommonText::get(entry.titleStringId));
        addTab(tab);
    }
}

void PartsTabFooter::tapTabButton(engine::Button* button) {
    if (tabHandler) {
        // The handler may replace itself.
        const auto handler = tabHandler;
        handler(button);
        return;
    }
    for (const FooterTab& entry : kTabs) {
        if (button->getName() != entry.button) continue;
        // No layout file means a change of scene, so no sub-screen is created or named.
        if (!entry.layoutFile) {
            SceneManager::getInstance()->changeScene(SceneManager::SCENE_ARENA_LOADING);
            return;
        }
        // Must come before createScreen, because the loader needs the reader to build the screen's
        // own class from the layout.
        if (entry.registerReader) entry.registerReader();
        TabSceneBase* screen =
            PartsTabSubScreen::createScreen(entry.layoutFile, CommonText::get(entry.titleStringId));
        if (!screen) return;
        // The sub-screen names its tab to the footer through its node name.
        screen->setName(entry.button);
        // Shown after naming, so the screen already carries its tab's name when it appears.
        screen->show();
        return;
    }
}

void PartsTabFooter::showGacha() {
    // Passes the tap gate, but still goes to tabHandler when one is set.
    tapTabProgrammatically(kGachaTab);
}
