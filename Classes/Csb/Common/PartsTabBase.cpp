/*
 * Runs a row of tab buttons that subclasses fill through addTab. Entering the scene connects the
 * touches and three custom events, and leaving it drops the event listeners. A finished touch
 * passes the tabsAccepting gate into selectTab, which dims the tab, calls tapTabButton and shuts
 * the gate until a timer sends kEventTabEnable. Tabs are matched by the node name of their button,
 * both for the bright event and for taps made from code.
 */
#include "Csb/Common/PartsTabBase.h"

#include "Common/TabSceneBase.h"
#include "engine/base/Director.h"
#include "engine/base/EventCustom.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/ui/Button.h"

namespace {
engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}
}  // namespace

PartsTabBase* PartsTabBase::create() {
    auto* t = new PartsTabBase();
    if (!t->init()) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

// Call this before onEnter: touch handlers are attached there, to the tabs known at that moment.
void PartsTabBase::addTab(const TabButton& tab) {
    tabs_.push_back(tab);
}

void PartsTabBase::onEnter() {
    Node::onEnter();
    setCustomEvent();
    for (TabButton& tab : tabs_) {
        if (!tab.button) continue;
        tab.button->setPressedActionEnabled(true);
        engine::Button* button = tab.button;
        button->addTouchEventListener([this, button](engine::Ref*, engine::Widget::TouchEventType type) {
            if (type == engine::Widget::TouchEventType::ENDED) onTabTouched(button);
        });
        // Taps on the icon must reach the button beneath it.
        if (auto* icon = dynamic_cast<engine::Widget*>(tab.icon)) icon->setTouchEnabled(false);
    }
    setLocalZOrder(kTabBarZOrder);
}

void PartsTabBase::onExit() {
    removeCustomEvents();
    Node::onExit();
}

void PartsTabBase::setCustomEvent() {
    // Clears what an earlier call registered, so calling this twice does not make the bar react
    // twice to one event.
    removeCustomEvents();
    auto listen = [this](const char* name, std::function<void(engine::EventCustom*)> callback) {
        auto* listener = engine::EventListenerCustom::create(name, std::move(callback));
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        listeners_.push_back(listener);
    };
    listen(TabSceneBase::kEventTabReset, [this](engine::EventCustom*) {
        for (TabButton& tab : tabs_) {
            if (tab.button) setBtnBright(tab.button, true);
        }
    });
    // The event's text carries the button name of the tab to dim. The first match ends the search,
    // and an unknown name changes nothing.
    listen(TabSceneBase::kEventTabBright, [this](engine::EventCustom* event) {
        for (TabButton& tab : tabs_) {
            if (tab.button && tab.button->getName() == event->getText()) {
                setBtnBright(tab.button, false);
                break;
            }
        }
    });
    // The event goes through the shared dispatcher, so it reopens the gate of every tab bar
    // listening at that time, not just the one that sent it.
    listen(kEventTabEnable, [this](engine::EventCustom*) { tabsAccepting = true; });
}

void PartsTabBase::removeCustomEvents() {
    for (engine::EventListenerCustom* listener : listeners_) dispatcher()->removeEventListener(listener);
    // The dispatcher owns the listeners, so these pointers must not be kept once they are removed.
    listeners_.clear();
}

void PartsTabBase::setBtnBright(engine::Button* button, bool bright) {
    if (!button) return;
    button->setBright(bright);
    // The icon is found by tag among the button's children, not through TabButton::icon. A child
    // that is missing or no widget leaves just the button changed.
    if (auto* icon = dynamic_cast<engine::Widget*>(button->getChildByTag(button->getTag())))
        icon->setBright(bright);
}

void PartsTabBase::setBtnBright(const std::string& name, bool bright) {
    for (TabButton& tab : tabs_) {
        if (tab.button && tab.button->getName() == name) {
            tab.button->setBright(bright);
            return;
        }
    }
}

void PartsTabBase::setTabEnabled(bool enabled) {
    for (TabButton& tab : tabs_) setTabEnabled(&tab, enabled);
}

void PartsTabBase::setTabEnabled(TabButton* tab, bool enabled) {
    if (tab && tab->button) tab->button->setEnabled(enabled);
}

PartsTabBase::TabButton* PartsTabBase::getTabButton(int index) {
    // With six tabs, 5 is the last valid index and 6 gives null. The returned pointer points into
    // tabs_, so a later addTab may invalidate it.
    if (index < 0 || index >= getTabCount()) return nullptr;
    return &tabs_[static_cast<size_t>(index)];
}

// Goes straight to selectTab, so it works even while the gate is shut for real taps.
void PartsTabBase::tapTabProgrammatically(const std::string& name) {
    for (TabButton& tab : tabs_) {
        if (tab.button && tab.button->getName() == name) {
            selectTab(tab.button);
            return;
        }
    }
}

void PartsTabBase::tapTabButton(engine::Button*) {}

void PartsTabBase::onTabTouched(engine::Button* button) {
    if (tabsAccepting) selectTab(button);
}

void PartsTabBase::selectTab(engine::Button* button) {
    setBtnBright(button, false);
    tapTabButton(button);
    tabsAccepting = false;
    // With a gate of 0.1 s, a second tap 0.05 s after the first is dropped, while one after 0.2 s
    // normally goes through.
    scheduleOnce([](float) { dispatcher()->dispatchCustomEvent(kEventTabEnable); }, kTapGateSeconds,
                 kEnableTimerKey);
}
