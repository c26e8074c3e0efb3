#pragma once

#include <string>
#include <vector>

#include "engine/base/Color3B.h"
#include "engine/base/Node.h"

// The ability texts of a battle object, stacked first-on-top in a three-line window that
// opens, scrolls up three lines and then removes the widget. Built in code, not from a layout.
class PartsAbilityLogLabel : public engine::Node {
public:
    static constexpr int kVisibleLines = 3;
    static constexpr const char* kFont = "font_white_2.fnt";
    static constexpr float kTextScale = 0.6f;
    // Seconds: the window opening, the pause after it, each line's scroll and the pause after it.
    static constexpr float kOpenTime = 0.5f;
    static constexpr float kOpenPause = 0.3f;
    static constexpr float kScrollTime = 0.15f;
    static constexpr float kScrollPause = 0.1f;
    // Names of the window (a clipping panel) and of the node inside it that holds the texts.
    static constexpr const char* kClipName = "clip";
    static constexpr const char* kInnerName = "inner";

    static PartsAbilityLogLabel* create();

    // Queues a text; empty texts are dropped.
    void push(const std::string& text);
    const std::vector<std::string>& getTexts() const { return texts_; }
    // Builds the window from the queued texts in the colour and starts the animation.
    void show(const engine::Color3B& colour);

protected:
    PartsAbilityLogLabel() = default;

private:
    std::vector<std::string> texts_;
    bool shown_ = false;
};
