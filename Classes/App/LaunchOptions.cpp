#include "App/LaunchOptions.h"

#include "App/ScreenOpener.h"

#include <cstdlib>
#include <functional>
#include <map>

namespace {

bool toNumber(const std::string& text, double* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || value < 0.0) return false;
    *out = value;
    return true;
}

bool toInteger(const std::string& text, long* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (!end || *end != '\0') return false;
    *out = value;
    return true;
}

bool isUrl(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

}  // namespace

bool LaunchOptions::parse(const std::vector<std::string>& args, LaunchOptions* out, std::string* error) {
    LaunchOptions o;
    using Setter = std::function<bool(const std::string&)>;
    const std::map<std::string, bool*> flags = {{"--headless", &o.headless}, {"--bot", &o.bot}, {"--help", &o.help},
                                                {"-h", &o.help}, {"--debug-menu", &o.debugMenu}};
    const std::map<std::string, Setter> valued = {
        {"--seconds", [&](const std::string& v) { return toNumber(v, &o.seconds); }},
        {"--at", [&](const std::string& v) { return toNumber(v, &o.screenshotAt); }},
        {"--seed", [&](const std::string& v) { return o.hasSeed = toInteger(v, &o.seed); }},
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
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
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
            value = args[++i];
        }
        if (!v->second(value)) {
            *error = "bad value for " + name + ": '" + value + "'";
            return false;
        }
    }
    if (!o.open.empty() && !ScreenOpener::isKnown(o.open)) {
        *error = "unknown screen for --open: '" + o.open + "' (known: " + ScreenOpener::nameList() + ")";
        return false;
    }
    if (!o.screenshot.empty() && o.screenshotAt <= 0.0) o.screenshotAt = 1.0;
    *out = o;
    return true;
}

std::string LaunchOptions::usage() {
    return "usage: marblewisp [options]\n"
           "  --headless            run without a window, at a fixed 1/30 s step as fast as possible\n"
           "  --seconds N           stop after N simulated seconds (default: run until the game ends)\n"
           "  --bot                 let the bot play through taps on the screen's buttons\n"
           "  --data-dir DIR        where the databases and settings live (default: ~/.local/share/marblewisp)\n"
           "  --lang en|ja          language of the game data (default: from the environment)\n"
           "  --seed N              seed the battle's random numbers (default: the time)\n"
           "  --arena-url URL       base address of the arena server (http:// or https://)\n"
           "  --time-url URL        address of the time service\n"
           "  --screenshot FILE     render offscreen and write a PNG ...\n"
           "  --at SECONDS          ... after that many simulated seconds (default 1)\n"
           "  --open NAME           open a screen over the hub after the title (party, box, change, powerup,\n"
           "                        detail, learn, sort, debug)\n"
           "  --debug-menu          start in the developer menu instead of the title\n"
           "  --report FILE|-       write a JSON report of the run when it ends (- = standard output)\n"
           "  --help                show this text\n";
}
