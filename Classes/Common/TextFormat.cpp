#include "Common/TextFormat.h"

#include <cctype>
#include <vector>

namespace {

// One value for a placeholder: an integer for "%d", a string for "%s".
struct Value {
    bool isInt;
    int number;
    const std::string* text;
};

std::string fill(const std::string& text, const std::vector<Value>& values) {
    std::string out;
    out.reserve(text.size() + 16);
    size_t next = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // "%", an optional "0", an optional width, then the conversion.
        size_t j = i + 1;
        const bool zero = j < text.size() && text[j] == '0';
        if (zero) ++j;
        size_t width = 0;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) && width < 100)
            width = width * 10 + static_cast<size_t>(text[j++] - '0');
        const char conversion = j < text.size() ? text[j] : '\0';
        const bool wanted = next < values.size() &&
                            ((conversion == 'd' && values[next].isInt) || (conversion == 's' && !values[next].isInt));
        if (!wanted) {
            out += text[i++];
            continue;
        }
        std::string piece = values[next].isInt ? std::to_string(values[next].number) : *values[next].text;
        ++next;
        if (piece.size() < width) {
            const bool negative = zero && !piece.empty() && piece[0] == '-';
            const size_t pad = width - piece.size();
            if (!zero)
                piece.insert(0, pad, ' ');
            else
                piece.insert(negative ? 1 : 0, pad, '0');
        }
        out += piece;
        i = j + 1;
    }
    return out;
}

}  // namespace

std::string TextFormat::format(const std::string& text, int value) {
    return fill(text, {{true, value, nullptr}});
}

std::string TextFormat::format(const std::string& text, int first, int second) {
    return fill(text, {{true, first, nullptr}, {true, second, nullptr}});
}

std::string TextFormat::format(const std::string& text, const std::string& value) {
    return fill(text, {{false, 0, &value}});
}
