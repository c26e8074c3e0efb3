#include "engine/ui/FontMetrics.h"

#include <algorithm>

namespace engine {

FontMetrics* FontMetrics::getInstance() {
    static FontMetrics instance;
    return &instance;
}

FontMetrics::FontMetrics() : backend_(std::make_unique<HeadlessFontBackend>()) {}

void FontMetrics::setBackend(std::unique_ptr<Backend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessFontBackend>();
}

std::vector<uint32_t> FontMetrics::decode(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        const int extra = c < 0x80           ? 0
                          : (c >> 5) == 0x6  ? 1
                          : (c >> 4) == 0xE  ? 2
                          : (c >> 3) == 0x1E ? 3
                                             : -1;
        bool ok = extra >= 0 && i + extra < n;
        uint32_t cp = ok ? (extra == 0 ? c : (c & (0x3F >> extra))) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string FontMetrics::encode(uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

float FontMetrics::lineWidth(const std::string& font, float size, const std::string& line) const {
    float w = 0.0f;
    for (uint32_t cp : decode(line)) {
        if (cp != '\n' && cp != '\r') w += backend_->advance(font, size, cp);
    }
    return w;
}

float FontMetrics::lineHeight(const std::string& font, float size) const {
    return backend_->lineHeight(font, size);
}

void FontMetrics::measure(const std::string& font, float size, const std::string& text, float* width,
                          float* height) const {
    float widest = 0.0f;
    int lines = 1;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        widest = std::max(widest, lineWidth(font, size, text.substr(start, nl - start)));
        if (nl == std::string::npos) break;
        ++lines;
        start = nl + 1;
    }
    if (width) *width = widest;
    if (height) *height = text.empty() ? 0.0f : lines * lineHeight(font, size);
}

std::vector<std::string> FontMetrics::wrap(const std::string& font, float size, const std::string& text,
                                           float maxWidth) const {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        std::string paragraph = text.substr(start, nl - start);
        // A carriage return before the break ("\r\n" texts) is part of it, never a glyph.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        const std::vector<uint32_t> cps = decode(paragraph);
        if (maxWidth <= 0.0f) {
            lines.push_back(paragraph);
        } else {
            // Tokens: a run of ASCII non-space characters, a single space, or one wide character.
            std::vector<std::vector<uint32_t>> tokens;
            for (uint32_t cp : cps) {
                const bool word = cp < 0x80 && cp != ' ';
                if (word && !tokens.empty() && !tokens.back().empty() && tokens.back().back() < 0x80 &&
                    tokens.back().back() != ' ')
                    tokens.back().push_back(cp);
                else
                    tokens.push_back({cp});
            }
            std::string current;
            float currentWidth = 0.0f;
            auto flush = [&]() {
                while (!current.empty() && current.back() == ' ') current.pop_back();
                lines.push_back(current);
                current.clear();
                currentWidth = 0.0f;
            };
            for (const auto& token : tokens) {
                float w = 0.0f;
                for (uint32_t cp : token) w += backend_->advance(font, size, cp);
                if (token.size() == 1 && token[0] == ' ') {
                    if (currentWidth > 0.0f) {  // spaces never start a line
                        current += ' ';
                        currentWidth += w;
                    }
                    continue;
                }
                if (currentWidth > 0.0f && currentWidth + w > maxWidth) flush();
                if (w <= maxWidth) {
                    for (uint32_t cp : token) current += encode(cp);
                    currentWidth += w;
                    continue;
                }
                for (uint32_t cp : token) {  // a word that cannot fit on any line
                    const float a = backend_->advance(font, size, cp);
                    if (currentWidth > 0.0f && currentWidth + a > maxWidth) flush();
                    current += encode(cp);
                    currentWidth += a;
                }
            }
            flush();
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

float HeadlessFontBackend::advance(const std::string&, float size, uint32_t codepoint) {
    return codepoint < 0x80 ? size * 0.5f : size;
}

float HeadlessFontBackend::lineHeight(const std::string&, float size) {
    return size * 1.25f;
}

}  // namespace engine
