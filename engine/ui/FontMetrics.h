#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The one place that measures text. Labels lay themselves out with it and the renderer draws
// with the same backend, so "does it fit" answers match what appears on screen.
class FontMetrics {
public:
    // A measuring backend: the headless one is built in; the SDL_ttf backend installs its own.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual float advance(const std::string& font, float size, uint32_t codepoint) = 0;
        virtual float lineHeight(const std::string& font, float size) = 0;
    };

    // Size used for bitmap fonts (".fnt"), whose size is fixed by the font itself.
    static constexpr float kBitmapFontSize = 32.0f;

    static FontMetrics* getInstance();

    // Installs a backend; null restores the deterministic headless one.
    void setBackend(std::unique_ptr<Backend> backend);
    Backend* getBackend() const { return backend_.get(); }

    // Width of the widest line and the height of all lines ("\n" separates lines).
    float lineWidth(const std::string& font, float size, std::string_view line) const;
    void measure(const std::string& font, float size, std::string_view text, float* width, float* height) const;
    float lineHeight(const std::string& font, float size) const;

    // Greedy wrap to maxWidth (<= 0: no wrapping): breaks at spaces and between wide
    // (non-ASCII) characters; a word wider than the line is cut between characters.
    std::vector<std::string> wrap(const std::string& font, float size, std::string_view text,
                                  float maxWidth) const;
    // The same into `lines`, whose strings are reused: a label laid out again allocates nothing.
    void wrap(const std::string& font, float size, std::string_view text, float maxWidth,
              std::vector<std::string>& lines) const;

    // UTF-8 decoding shared by backends; invalid bytes decode as U+FFFD one byte at a time.
    static std::vector<uint32_t> decode(std::string_view text);
    static std::string encode(uint32_t codepoint);

private:
    FontMetrics();
    void wrapParagraph(const std::string& font, float size, std::string_view paragraph, float maxWidth,
                       std::vector<std::string>& lines, size_t& used) const;
    std::unique_ptr<Backend> backend_;
};

// Deterministic metrics for tests and the headless game: ASCII advances half the size, every
// other character the full size; lines are 1.25 × size apart.
class HeadlessFontBackend : public FontMetrics::Backend {
public:
    float advance(const std::string& font, float size, uint32_t codepoint) override;
    float lineHeight(const std::string& font, float size) override;
};

}  // namespace engine
