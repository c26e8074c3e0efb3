/*
 * Turns the command line into a LaunchOptions or a one-line error. parse looks each argument up in
 * two tables, one of flags and one of options with a value, whose setters use the strict
 * converters above it. Checks that need the finished set of options follow the loop. The result is
 * built in a local copy and handed over at the end, so a refused command line leaves the caller's
 * options as they were.
 */
#include "App/LaunchOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

#include "App/ScreenOpener.h"

namespace {

// Plain decimals only ("12", "0.5", "1e3"): strtod alone would take "inf", "nan" and hex.
bool isDecimal(const std::string& text) {
    size_t i = 0;
    // Moves the shared index past a run of digits and tells whether there was at least one. The
    // cast matters because isdigit is undefined for negative char values.
    auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        return i > start;
    };
    bool whole = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        // digits() has to stand first: with whole in front, "1.5" would skip the call, leave the 5
        // unread and be refused. Digits on one side of the point are enough, so "5." and ".5" pass
        // and "." does not.
        whole = digits() || whole;
    }
    if (!whole) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        // An exponent needs digits of its own: "1e" and "1e+" are refused.
        if (!digits()) return false;
    }
    // Anything left over, as in "12s", makes the text invalid. A leading sign fails earlier, since
    // no digit is found.
    return i == text.size();
}

bool toSeconds(const std::string& text, double* out) {
    if (!isDecimal(text)) return false;
    const double value = std::strtod(text.c_str(), nullptr);
    // A number too large for a double, such as "1e999", comes back from strtod as infinity and is
    // stopped by the upper bound.
    if (!(value >= 0.0 && value <= LaunchOptions::kMaxSeconds)) return false;
    *out = value;
    return true;
}

// Any 64-bit pattern, signed or not; anything wider is refused rather than clamped.
bool toSeed(const std::string& text, long* out) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    // Checked before the conversion because strtoll and strtoull skip leading blanks and accept a
    // plus sign. A lone "-" leaves no digits and fails here.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    // The conversions set errno on overflow but do not clear it on success, so an old ERANGE would
    // refuse a good seed.
    errno = 0;
    if (negative) {
        const long long value = std::strtoll(text.c_str(), nullptr, 10);
        if (errno == ERANGE) return false;
        *out = static_cast<long>(value);
    } else {
        // Unsigned, to reach the upper half of the 64-bit range: with a 64-bit long,
        // 18446744073709551615 is stored as the same seed as -1.
        const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
        if (errno == ERANGE) return false;
        *out = static_cast<long>(value);
    }
    return true;
}

// An http(s) address with a host: "http://" or "http://:80/x" names no server.
bool isUrl(const std::string& text) {
    size_t start = 0;
    if (text.rfind("http://", 0) == 0)
        start = 7;
    else if (text.rfind("https://", 0) == 0)
        start = 8;
    else
        return false;
    // The host ends at a port, path, query or fragment, or at the end of the text. It must have at
    // least one character, and nothing after it is checked.
    const size_t end = text.find_first_of(":/?#", start);
    return (end == std::string::npos ? text.size() : end) > start;
}

}  // namespace

bool LaunchOptions::parse(const std::vector<std::string>& args, LaunchOptions* out, std::string* error) {
    LaunchOptions o;
    using Setter = std::function<bool(const std::string&)>;
    // Both tables point into o, so parsing an argument writes straight to the local copy.
    const std::map<std::string, bool*> flags = {{"--headless", &o.headless}, {"--bot", &o.bot}, {"--help", &o.help},
                                                {"-h", &o.help}, {"--debug-menu", &o.debugMenu}};
    // A setter may store its value before judging it, which is harmless because o is dropped when
    // it answers false. An option given twice keeps the later value.
    const std::map<std::string, Setter> valued = {
        {"--seconds", [&](const std::string& v) { return toSeconds(v, &o.seconds); }},
        {"--at", [&](const std::string& v) { return toSeconds(v, &o.screenshotAt); }},
        {"--seed", [&](const std::string& v) { return o.hasSeed = toSeed(v, &o.seed); }},
        {"--data-dir", [&](const std::string& v) { o.dataDir = v; return !v.empty(); }},
        {"--lang", [&](const std::string& v) { o.lang = v; return v == "en" || v == "ja"; }},
        {"--arena-url", [&](const std::string& v) { o.arenaUrl = v; return isUrl(v); }},
        {"--time-url", [&](const std::string& v) { o.timeUrl = v; return isUrl(v); }},
        {"--screenshot", [&](const std::string& v) { o.screenshot = v; return !v.empty(); }},
        {"--report", [&](const std::string& v) { o.report = v; return !v.empty(); }},
        {"--open", [&](const std::string& v) { o.open = v; return !v.empty(); }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Split at the first '=', so "--report=a=b" gives the value "a=b". Names with a single
        // dash are not split.
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        // A flag with an inline value, such as "--bot=1", falls through to the second table and is
        // reported as unknown.
        if (auto f = flags.find(name); f != flags.end() && !inlineValue) {
            *f->second = true;
            continue;
        }
        auto v = valued.find(name);
        if (v == valued.end()) {
            *error = "unknown option: " + args[i];
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                *error = "option " + name + " needs a value";
                return false;
            }
            // The next argument is taken even when it starts with a dash, which is what lets
            // "--seed -5" work. Advancing i keeps it from being read as an option.
            value = args[++i];
        }
        if (!v->second(value)) {
            *error = "bad value for " + name + ": '" + value + "'";
            return false;
        }
    }
    // The setter accepts any text that is not empty; the name itself is checked here, where the
    // error can list the known screens.
    if (!o.open.empty() && !ScreenOpener::isKnown(o.open)) {
        *error = "unknown screen for --open: '" + o.open + "' (known: " + ScreenOpener::nameList() + ")";
        return false;
    }
    // An --at of 0 becomes 1 here as well, not just a missing one.
    if (!o.screenshot.empty() && o.screenshotAt <= 0.0) o.screenshotAt = 1.0;
    *out = o;
    return true;
}

namespace {

// The names of --open, in lines under the option's text.
std::string wrapped(const std::string& list) {
    // Width of the names alone, without the indent put before each line.
    constexpr size_t kWidth = 72;
    std::string out;
    std::string line;
    size_t from = 0;
    while (from < list.size()) {
        size_t to = list.find(' ', from);
        if (to == std::string::npos) to = list.size();
        const std::string word = list.substr(from, to - from);
        // The 1 is the joining space: a line of 66 takes a word of 5, which makes 72, but not one
        // of 6. An empty line is not flushed, so a word longer than the width gets a line to
        // itself.
        if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
            out += "\n                        " + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        // After the last word this goes past the end of the list and stops the loop.
        from = to + 1;
    }
    // The last line is still waiting when the loop ends and is added here.
    return out + "\n                        " + line + "\n";
}

}  // namespace

std::string LaunchOptions::usage() {
    // Option names and limits are written out by hand: a change to the tables in parse or to
    // kMaxSeconds has to be repeated here. The --open names come from ScreenOpener and follow by
    // themselves.
    return "usage: marblewisp [options]\n"
           "  --headless            run without a window, at a fixed 1/30 s step as fast as possible\n"
           "  --seconds N           stop after N simulated seconds, at most 10000000 (default: until the game ends)\n"
           "  --bot                 let the bot play through taps on the screen's buttons\n"
           "  --data-dir DIR        where the databases and settings live (default: ~/.local/share/marblewisp)\n"
           "  --lang en|ja          language of the game data (default: from the environment)\n"
           "  --seed N              seed the game's random numbers, a 64-bit integer, for a reproducible run\n"
           "  --arena-url URL       base address of the arena server (http:// or https://)\n"
           "  --time-url URL        address of the time service\n"
           "  --screenshot FILE     render offscreen and write a PNG ...\n"
           "  --at SECONDS          ... after that many simulated seconds, at most 10000000 (default 1);\n"
           "                        with --open, counted from when the screen is open\n"
           "  --open NAME           open a screen over the hub after the title:" + wrapped(ScreenOpener::nameList()) +
           "  --debug-menu          start in the developer menu instead of the title\n"
           "  --report FILE|-       write a JSON report of the run when it ends (- = standard output)\n"
           "  --help                show this text\n";
}
