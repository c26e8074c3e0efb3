#pragma once

#include <functional>

#include "Csb/Common/PartsLargeTable.h"

// The frame of the strengthening pages: the large popup frame with three page tabs (level up
// on the left, sell in the centre, synthesis on the right) where the title would be.
class PartsPowerUpLargeTable : public PartsLargeTable {
public:
    static constexpr int kLeftStringId = 1;
    static constexpr int kCenterStringId = 171;
    static constexpr int kRightStringId = 78;

    static PartsPowerUpLargeTable* create();

    void onAssignMemberVariable() override;
    void onEnter() override;

    // A tab with a callback is another page's: it is tinted grey and switches to that page.
    void setCallbackLeft(std::function<void()> callback);
    void setCallbackCenter(std::function<void()> callback);
    void setCallbackRight(std::function<void()> callback);
    // A page that does not exist yet: its tab takes no touch.
    void disableTab(engine::Button* tab);

    engine::Button* getLeftTab() const { return left_; }
    engine::Button* getCenterTab() const { return center_; }
    engine::Button* getRightTab() const { return right_; }

protected:
    PartsPowerUpLargeTable() = default;

private:
    void setTab(engine::Button* tab, std::function<void()> callback);

    engine::Button* left_ = nullptr;
    engine::Button* center_ = nullptr;
    engine::Button* right_ = nullptr;
};
