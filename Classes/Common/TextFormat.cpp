/*
 * Fills printf-style placeholders in a text without handing that text to printf, so a wrong
 * placeholder cannot read a missing argument. Each format overload wraps its arguments as typed
 * values, and fill scans the text once, using the values in order. A placeholder that does not
 * match the next value stays in the output as written, and values left over are ignored.
 */
#include "Common/TextFormat.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace {

// One value for a placeholder: an integer for "%d", a string for "%s", a real for "%f".
struct Value {
    enum Kind { Int, Text, Real } kind;
    int number;
    // Borrowed from the caller of format, and valid for that call.
    const std::string* text;
    double real;
};

std::string piece(const Value& value, int precision) {
    if (value.kind == Value::Int) return std::to_string(value.number);
    if (value.kind == Value::Text) return *value.text;
    char buffer[64];
    // A fixed format of our own: only the number comes from outside.
    std::snprintf(buffer, sizeof buffer, "%.*f", precision < 0 ? 6 : precision, value.real);
    return buffer;
}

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
        // "%%" gives one percent sign and uses up no value.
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
        // The limit stops the digits once the width reaches 100, so it stays at 999 or less and
        // cannot overflow.
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) && width < 100)
            width = width * 10 + static_cast<size_t>(text[j++] - '0');
        // A precision, for reals only: "%.1f".
        int precision = -1;
        if (j + 1 < text.size() && text[j] == '.' && std::isdigit(static_cast<unsigned char>(text[j + 1]))) {
            precision = 0;
            for (++j; j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) && precision < 20;
                 ++j)
                precision = precision * 10 + (text[j] - '0');
        }
        const char conversion = j < text.size() ? text[j] : '\0';
        const Value::Kind kind = next < values.size() ? values[next].kind : Value::Int;
        const bool wanted =
            next < values.size() && ((conversion == 'd' && kind == Value::Int && precision < 0) ||
                                     (conversion == 's' && kind == Value::Text && precision < 0) ||
                                     (conversion == 'f' && kind == Value::Real));
        if (!wanted) {
            // Copies just the "%" and moves on one character, so the rest follows as plain text
            // and the value waits for a later placeholder. "%s %d" with the number 7 gives "%s 7".
            out += text[i++];
            continue;
        }
        // The "::" is needed because the local variable hides the function of the same name.
        std::string piece = ::piece(values[next], precision);
        ++next;
        if (piece.size() < width) {
            // Zeros go after the minus sign: -42 in "%05d" becomes "-0042", while "%5d" puts two
            // spaces in front.
            const bool negative = zero && !piece.empty() && piece[0] == '-';
            const size_t pad = width - piece.size();
            if (!zero)
                piece.insert(0, pad, ' ');
            else
                piece.insert(negative ? 1 : 0, pad, '0');
        }
        out += piece;
        // Scanning resumes after the conversion letter, so a "%" inside an inserted value is not
        // read as a placeholder.
        i = j + 1;
    }
    return out;
}

}  // namespace

std::string TextFormat::format(const std::string& text, int value) {
    return fill(text, {{Value::Int, value, nullptr, 0.0}});
}

std::string TextFormat::format(const std::string& text, int first, int second) {
    return fill(text, {{Value::Int, first, nullptr, 0.0}, {Value::Int, second, nullptr, 0.0}});
}

std::string TextFormat::format(const std::string& text, const std::string& value) {
    return fill(text, {{Value::Text, 0, &value, 0.0}});
}

std::string TextFormat::formatReal(const std::string& text, double value) {
    return fill(text, {{Value::Real, 0, nullptr, value}});
}
