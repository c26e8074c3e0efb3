#pragma once

#include <string>
#include <vector>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

class PartsPageDot;

// A row of on/off dots: page indicators, and the limit-up stars of the character widgets.
// Owners set the pictures, spacing and alignment directly before making the dots.
class PartsPageDotCluster : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kDefaultOffFile = "customTop_myset_dot_blank.png";
    static constexpr const char* kDefaultOnFile = "customTop_myset_dot_selected.png";
    static constexpr float kDefaultSpacing = 19.0f;

    static PartsPageDotCluster* create();

    void onRegisterCustomClass() override;

    // Adds dots at the end or removes them from the end until there are n; nothing for n < 0
    // or the current count.
    void setNumberOfPage(int n);
    // Only dot p lit.
    void setPage(int p);
    // Dots 0..p lit (p = -1 lights none).
    void setPageFill(int p);
    void prevPage(int current);
    void nextPage(int current);
    void setDotPosition();

    const std::vector<PartsPageDot*>& getDots() const { return dots_; }

    std::string offFile = kDefaultOffFile;
    std::string onFile = kDefaultOnFile;
    float spacing = kDefaultSpacing;
    int alignment = 2;  // PageDotLayout::Alignment

protected:
    PartsPageDotCluster() = default;

private:
    std::vector<PartsPageDot*> dots_;  // children of the row
};
