#pragma once

#include <string>
#include <vector>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Button;
class EventListenerCustom;
class Label;
}  // namespace engine

// A row of tab buttons. A tap dims the tab and hands it to tapTabButton; further taps are
// ignored for a moment so that a quick second tap cannot open a second screen. The open
// sub-screen keeps its tab dimmed through the tab events.
class PartsTabBase : public engine::Node, public CustomClassInterface {
public:
    struct TabButton {
        engine::Button* button = nullptr;
        engine::Node* icon = nullptr;  // may be none
        engine::Label* label = nullptr;
    };

    static constexpr const char* kEventTabEnable = "kEventTabEnable";
    static constexpr const char* kEnableTimerKey = "7645678";
    static constexpr float kTapGateSeconds = 0.1f;
    static constexpr int kTabBarZOrder = 10001;

    static PartsTabBase* create();
    void onEnter() override;
    void onExit() override;

    // Listens for "kEventTabReset", "kEventTabBright" and "kEventTabEnable" while on screen.
    void setCustomEvent();
    // The button's look and that of its child with the button's tag (the icon).
    void setBtnBright(engine::Button* button, bool bright);
    // Only the button of the first tab of that name.
    void setBtnBright(const std::string& name, bool bright);
    void setTabEnabled(bool enabled);
    void setTabEnabled(TabButton* tab, bool enabled);
    // None when the index is outside the tabs.
    TabButton* getTabButton(int index);
    int getTabCount() const { return static_cast<int>(tabs_.size()); }
    // As if the tab of that button name had been tapped.
    void tapTabProgrammatically(const std::string& name);
    virtual void tapTabButton(engine::Button* button);

    bool tabsAccepting = true;

protected:
    PartsTabBase() = default;
    void addTab(const TabButton& tab);

private:
    void onTabTouched(engine::Button* button);
    void selectTab(engine::Button* button);
    void removeCustomEvents();

    std::vector<TabButton> tabs_;
    std::vector<engine::EventListenerCustom*> listeners_;  // owned by the dispatcher
};
