#pragma once

#include <functional>

#include "Common/PartsAnimation.h"

// The synthesis animation ("PartsAnimeGousei.csb"): plays its timeline once when it enters,
// then runs its callback and removes itself.
class PartsAnimeGousei : public PartsAnimation {
public:
    static constexpr const char* kLayoutFile = "PartsAnimeGousei.csb";
    static constexpr const char* kTimelineName = "PartsAnimeGousei";

    static PartsAnimeGousei* create();
    static PartsAnimeGousei* createFromLayout();

    void onEnter() override;
    void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }
    // The end comes without the callback.
    void stopAnime() { callback_ = nullptr; }

protected:
    PartsAnimeGousei() = default;

private:
    void finish();

    std::function<void()> callback_;
    bool started_ = false;
};
