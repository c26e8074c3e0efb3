/*
 * Measures UTF-8 text and breaks it into lines, taking advances and line heights from one
 * replaceable backend. Measuring and wrapping both walk the text through decodeAt, so they agree
 * on where a character starts, and wrapped lines are written back through appendEncoded. wrap
 * splits the text at line breaks and wrapParagraph fills lines greedily with tokens, the two
 * sharing a count of the lines used so far. No result is cached here, so a caller that keeps lines
 * or sizes must measure again after setBackend.
 */
#include "engine/ui/FontMetrics.h"

#include <algorithm>

namespace engine {

FontMetrics* FontMetrics::getInstance() {
    static FontMetrics instance;
    return &instance;
}

FontMetrics::FontMetrics() : backend_(std::make_unique<HeadlessFontBackend>()) {}

void FontMetrics::setBackend(std::unique_ptr<Backend> backend) {
    // backend_ must not become null: the measuring methods call it without a check.
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessFontBackend>();
}

namespace {

// The code point at text[i] and the bytes it takes; an invalid byte is U+FFFD of one byte.
uint32_t decodeAt(std::string_view text, size_t i, size_t* length) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    const unsigned char c = s[i];
    // The high bits of the first byte give the number of continuation bytes: 0xE4 >> 4 is 0xE, so
    // two follow. A stray continuation byte matches no case and gives -1.
    const int extra = c < 0x80           ? 0
                      : (c >> 5) == 0x6  ? 1
                      : (c >> 4) == 0xE  ? 2
                      : (c >> 3) == 0x1E ? 3
                                         : -1;
    // The sign is tested first, since adding -1 to the unsigned i would wrap. The second test
    // refuses a sequence cut off by the end of the text.
    bool ok = extra >= 0 && i + extra < n;
    // The mask keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for one, two or three
    // extra bytes. For C3 A9 that leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = ok ? (extra == 0 ? c : (c & (0x3F >> extra))) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
        if ((s[i + k] & 0xC0) != 0x80)
            ok = false;
        else
            cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    *length = ok ? static_cast<size_t>(extra) + 1 : 1;
    return ok ? cp : 0xFFFD;
}

void appendEncoded(std::string& out, uint32_t cp) {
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
}

// Punctuation counts too, so "a,b" stays one token. Bytes of 0x80 and above fail the test, which
// lets wrapParagraph scan raw bytes for the end of a word without decoding them.
bool isWordChar(uint32_t cp) {
    return cp < 0x80 && cp != ' ';
}

// The next line of `lines` to fill, emptied; reuses a string left from an earlier layout.
std::string& nextLine(std::vector<std::string>& lines, size_t used) {
    if (used == lines.size()) lines.emplace_back();
    lines[used].clear();
    return lines[used];
}

}  // namespace

std::vector<uint32_t> FontMetrics::decode(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t length = 0;
    for (size_t i = 0; i < text.size(); i += length) out.push_back(decodeAt(text, i, &length));
    return out;
}

std::string FontMetrics::encode(uint32_t cp) {
    std::string out;
    appendEncoded(out, cp);
    return out;
}

float FontMetrics::lineWidth(const std::string& font, float size, std::string_view line) const {
    float w = 0.0f;
    size_t length = 0;
    for (size_t i = 0; i < line.size(); i += length) {
        const uint32_t cp = decodeAt(line, i, &length);
        if (cp != '\n' && cp != '\r') w += backend_->advance(font, size, cp);
    }
    return w;
}

float FontMetrics::lineHeight(const std::string& font, float size) const {
    return backend_->lineHeight(font, size);
}

void FontMetrics::measure(const std::string& font, float size, std::string_view text, float* width,
                          float* height) const {
    float widest = 0.0f;
    int lines = 1;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        // Without a further break nl is npos; nl - start is then still at least the length left,
        // and substr cuts it to the end.
        widest = std::max(widest, lineWidth(font, size, text.substr(start, nl - start)));
        if (nl == std::string_view::npos) break;
        ++lines;
        start = nl + 1;
    }
    if (width) *width = widest;
    // A trailing break counts as a further line: "a\n" is two lines high. Empty text has no
    // height, although the loop counted one line.
    if (height) *height = text.empty() ? 0.0f : lines * lineHeight(font, size);
}

std::vector<std::string> FontMetrics::wrap(const std::string& font, float size, std::string_view text,
                                           float maxWidth) const {
    std::vector<std::string> lines;
    wrap(font, size, text, maxWidth, lines);
    return lines;
}

void FontMetrics::wrap(const std::string& font, float size, std::string_view text, float maxWidth,
                       std::vector<std::string>& lines) const {
    // Strings below this index belong to the new layout; those from it on are left from an earlier
    // one.
    size_t used = 0;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        std::string_view paragraph = text.substr(start, nl - start);
        // A carriage return before the break ("\r\n" texts) is part of it, never a glyph.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (maxWidth <= 0.0f)
            nextLine(lines, used++).assign(paragraph.data(), paragraph.size());
        else
            wrapParagraph(font, size, paragraph, maxWidth, lines, used);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    // Drops the leftovers when the earlier layout had more lines. Empty text still yields one
    // empty line.
    lines.resize(used);
}

void FontMetrics::wrapParagraph(const std::string& font, float size, std::string_view paragraph, float maxWidth,
                                std::vector<std::string>& lines, size_t& used) const {
    // Tokens: a run of ASCII non-space characters, a single space, or one wide character. A line
    // is built in place and carries the characters re-encoded.
    std::string* current = &nextLine(lines, used);
    float currentWidth = 0.0f;
    // Closes the line without its trailing spaces. `current` has to be fetched again because
    // nextLine may grow the vector and move its strings.
    auto flush = [&]() {
        while (!current->empty() && current->back() == ' ') current->pop_back();
        ++used;
        current = &nextLine(lines, used);
        currentWidth = 0.0f;
    };
    size_t length = 0;
    for (size_t i = 0; i < paragraph.size();) {
        const uint32_t first = decodeAt(paragraph, i, &length);
        size_t end = i + length;
        if (isWordChar(first))
            while (end < paragraph.size() && isWordChar(static_cast<unsigned char>(paragraph[end]))) ++end;
        const std::string_view token = paragraph.substr(i, end - i);
        // i moves on before the loops below reuse `length`.
        i = end;
        float w = 0.0f;
        for (size_t k = 0; k < token.size(); k += length) w += backend_->advance(font, size, decodeAt(token, k, &length));
        if (first == ' ') {
            if (currentWidth > 0.0f) {  // spaces never start a line
                *current += ' ';
                currentWidth += w;
            }
            continue;
        }
        // With size 20, headless metrics and a width of 50, "ab cd" fills the line exactly (20 +
        // 10 + 20). The next space makes it 60, so "ef" goes to a new line and that space is
        // trimmed.
        if (currentWidth > 0.0f && currentWidth + w > maxWidth) flush();
        if (w <= maxWidth) {
            for (size_t k = 0; k < token.size(); k += length) appendEncoded(*current, decodeAt(token, k, &length));
            currentWidth += w;
            continue;
        }
        // A character wider than maxWidth still gets a line of its own, as only a line with some
        // width is flushed; the loop therefore moves on at any width.
        for (size_t k = 0; k < token.size(); k += length) {  // a word that cannot fit on any line
            const uint32_t cp = decodeAt(token, k, &length);
            const float a = backend_->advance(font, size, cp);
            if (currentWidth > 0.0f && currentWidth + a > maxWidth) flush();
            appendEncoded(*current, cp);
            currentWidth += a;
        }
    }
    while (!current->empty() && current->back() == ' ') current->pop_back();
    // Counts the last line even when it is empty, so a blank paragraph keeps its place.
    ++used;
}

float HeadlessFontBackend::advance(const std::string&, float size, uint32_t codepoint) {
    return codepoint < 0x80 ? size * 0.5f : size;
}

float HeadlessFontBackend::lineHeight(const std::string&, float size) {
    return size * 1.25f;
}

}  // namespace engine
