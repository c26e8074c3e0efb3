#pragma once

#include <string>
#include <vector>

#include "engine/base/Color4B.h"
#include "engine/base/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };

// Text, laid out by FontMetrics into lines. With a width set the text wraps to it and the
// content width is that width; otherwise the content is as wide as the widest line.
class Label : public Node {
public:
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float size);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size);
    // A bitmap font (".fnt"); its size is FontMetrics::kBitmapFontSize.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment alignment = TextHAlignment::LEFT,
                                   float maxLineWidth = 0.0f);

    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return size_; }
    bool isBitmapFont() const { return bitmapFont_; }
    void setBMFontFilePath(const std::string& fntFile);

    // Wrap width (0: no wrapping) and fixed height (0: as tall as the lines).
    void setDimensions(float width, float height);
    void setWidth(float width) { setDimensions(width, height_); }
    float getWidth() const { return width_; }
    void setMaxLineWidth(float width) { setDimensions(width, height_); }
    void setAlignment(TextHAlignment alignment) { alignment_ = alignment; }
    TextHAlignment getHorizontalAlignment() const { return alignment_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    // The laid-out lines, as the renderer draws them.
    const std::vector<std::string>& getLines() const { return lines_; }
    size_t getStringNumLines() const { return lines_.size(); }
    float getLineHeight() const;

protected:
    Label() = default;

private:
    void layout();

    std::string text_;
    std::string font_;
    float size_ = 24.0f;
    bool bitmapFont_ = false;
    float width_ = 0.0f;
    float height_ = 0.0f;
    TextHAlignment alignment_ = TextHAlignment::LEFT;
    Color4B textColor_;
    std::vector<std::string> lines_;
};

}  // namespace engine
