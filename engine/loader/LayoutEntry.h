#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/loader/TimelineData.h"

namespace engine {

// One node of a parsed layout file, before any engine object exists. Plain values only, so the
// parser, the loader and the lint tool share it without touching the scene graph.
struct LayoutEntry {
    struct Pair {
        float x = 0.0f;
        float y = 0.0f;
    };
    struct Rgb {
        int r = 255;
        int g = 255;
        int b = 255;
    };

    std::string type;  // "Node", "Sprite", ... (see docs/layout-format.md)
    std::string name;
    int tag = -1;
    std::string customClassName;  // created through "<customClassName>Reader" when set

    // Unset means the file does not state it: the node keeps what its class gave it (a popup's
    // z-order, a nested layout's hidden root).
    std::optional<Pair> position;
    std::optional<Pair> anchor;  // each type has its own default anchor
    std::optional<Pair> size;
    std::optional<Pair> scale;
    std::optional<float> rotation;
    std::optional<Rgb> color;
    std::optional<int> opacity;
    std::optional<bool> visible;
    std::optional<int> zOrder;
    std::optional<float> globalZOrder;

    // Type-specific fields; empty or unset when the type does not use them.
    std::string image;   // Sprite / ImageView / LoadingBar picture file
    std::string frame;   // Sprite / ImageView atlas frame name (wins over image)
    std::string normal;  // Button pictures
    std::string pressed;
    std::string disabled;
    std::string bar;  // Slider pictures
    std::string progress;
    std::string ball;
    std::string file;       // ProjectNode: the nested layout
    std::string font;       // Text: font name; BitmapFontLabel: .fnt file
    float fontSize = 0.0f;  // 0 = the type's default
    std::string text;
    std::string placeholder;  // TextField
    int maxLength = 0;        // TextField, 0 = unlimited
    std::optional<Rgb> textColor;
    int hAlign = 0;         // 0 left, 1 centre, 2 right
    float percent = 0.0f;   // LoadingBar / Slider
    std::string direction;  // LoadingBar "left"/"right"; ScrollView "vertical"/"horizontal"/"both"
    std::optional<Pair> innerSize;
    std::optional<bool> enabled;
    std::optional<bool> bright;
    std::optional<bool> touchEnabled;
    std::optional<bool> scale9;
    std::optional<bool> clipping;  // ScrollView / Panel
    std::optional<bool> bounce;
    std::optional<bool> pressedZoom;     // Button: zoom while pressed
    std::optional<Rgb> backgroundColor;  // Panel
    int backgroundOpacity = 255;

    std::vector<LayoutEntry> children;
};

// A whole layout file: its root entry and the optional timeline.
struct LayoutDocument {
    LayoutEntry root;
    std::optional<TimelineData> timeline;
};

}  // namespace engine
