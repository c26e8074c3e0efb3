#pragma once

#include <vector>

#include "Csb/SceneGacha/PartsSlideBannerBase.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Label;
}
class PartsCollectionCell;

// The banner of featured characters on the gacha tab ("PartsGachaSlideBanner.csb"): one
// collection cell per featured kind, shown as owned.
class PartsGachaSlideBanner : public PartsSlideBannerBase {
public:
    static constexpr const char* kLayoutFile = "PartsGachaSlideBanner.csb";
    static constexpr int kFeatured[] = {103, 97, 99, 104, 90};
    static constexpr int kPageCount = 5;
    static constexpr int kTitleStringId = 141;
    static constexpr float kTitleShare = 0.9f;
    // The cells narrowed to the page, so that the arrows beside them stay on screen.
    static constexpr float kCellScale = 0.9f;

    static PartsGachaSlideBanner* create();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onFinishedLoader() override;
    void onEnter() override;
    engine::Node* makeContents(int page) override;

    PartsCollectionCell* getCell(int page) const;

protected:
    PartsGachaSlideBanner() = default;

private:
    std::vector<engine::RefPtr<PartsCollectionCell>> cells_;
    engine::Label* title_ = nullptr;
    engine::Node* flag_ = nullptr;
    bool entered_ = false;
};
