#pragma once

#include <string>

#include "Common/TabSceneBase.h"

class PartsLargeTable;

// A tab's sub-screen for a layout whose root is no screen class of its own: the layout is shown
// as it is, its large popup frame "_largePopup" gets the tab's title and closes the screen.
class PartsTabSubScreen : public TabSceneBase {
public:
    static constexpr const char* kFrameName = "_largePopup";

    // The layout's root when it is a sub-screen class itself, otherwise a sub-screen holding it;
    // none when the layout cannot be built. Not yet shown.
    static TabSceneBase* createScreen(const std::string& layoutFile, const std::string& title);
    static PartsTabSubScreen* create(engine::Node* content, const std::string& title);

    // None when the layout has no frame.
    PartsLargeTable* getFrame() const { return frame_; }

protected:
    PartsTabSubScreen() = default;

private:
    bool initWithContent(engine::Node* content, const std::string& title);

    PartsLargeTable* frame_ = nullptr;
    bool closing_ = false;
};
