/*
 * Turns the command line into a ServerOptions value and holds the help text. parse() walks the
 * arguments once, splits each into a name and an optional value, and checks numbers through
 * parseInt() with the range of their option. It works on a local copy, so the caller's options
 * change only when the whole line is accepted.
 */
#include "server/ServerOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Accepts a whole decimal number within the inclusive range and leaves *out alone otherwise.
bool parseInt(const std::string& text, int minimum, int maximum, int* out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // errno catches numbers too large for a long, and the end pointer catches trailing text: "12x"
    // stops at the x and is refused. The range check comes before the cast, so the value fits an
    // int.
    if (errno != 0 || *end != '\0' || value < minimum || value > maximum) return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace

std::string ServerOptions::usage() {
    return "usage: marblewisp-server [options]\n"
           "  --host ADDRESS    address to listen on (default 127.0.0.1)\n"
           "  --port PORT       port to listen on, 0 for any free one (default 8642)\n"
           "  --db FILE         SQLite database file, created when missing (default marblewisp-arena.db)\n"
           "  --db postgresql://USER@HOST/DATABASE  a PostgreSQL database that several servers share\n"
           "  --threads N       worker threads and database connections, 1-1024 (default 32)\n"
           "  --max-connections N              open connections in all, 1-1000000 (default 10000)\n"
           "  --max-connections-per-address N  open connections from one address (default 64)\n"
           "  --min-match-seconds N            a result is refused sooner after its offer, 0-600 (default 3)\n"
           "  --no-limits       no shortest match and no rate limits: only for a private server that\n"
           "                    clients faster than real time play against (headless games, tests)\n"
           "  --tls-cert FILE   serve HTTPS with this PEM certificate (needs --tls-key)\n"
           "  --tls-key FILE    PEM private key of the certificate\n"
           "  --access-log      one log line per request (method, path, status, sizes)\n"
           "  --help            show this text\n"
           "Scramble keys: MARBLEWISP_ARENA_REQUEST_KEY, MARBLEWISP_ARENA_RESPONSE_KEY.\n";
}

bool ServerOptions::parse(int argc, const char* const* argv, ServerOptions* options, std::string* error) {
    // Starts from the defaults in the struct, so an option that is not given keeps its default
    // whatever *options held before.
    ServerOptions parsed;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        std::size_t equals = arg.find('=');
        // Only the first equals sign splits, so later ones stay part of the value: "--db=a=b"
        // gives the name "--db" and the value "a=b".
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            hasValue = true;
        }
        // Uses the value after the equals sign if there was one, else consumes the next argument
        // by advancing the loop's own index. It is called only by options that need a value, so
        // plain switches never swallow their neighbour.
        auto takeValue = [&]() {
            if (hasValue) return true;
            if (i + 1 >= argc) return false;
            value = argv[++i];
            return true;
        };

        if (name == "--help" || name == "-h") {
            // Parsing goes on after this, so a mistake elsewhere on the line is still reported as
            // an error.
            parsed.help = true;
        } else if (name == "--access-log") {
            parsed.accessLog = true;
        } else if (name == "--no-limits") {
            parsed.noLimits = true;
        } else if (name == "--host" || name == "--db" || name == "--tls-cert" || name == "--tls-key") {
            if (!takeValue() || value.empty()) {
                *error = name + " needs a value";
                return false;
            }
            if (name == "--host") parsed.host = value;
            if (name == "--db") parsed.dbPath = value;
            if (name == "--tls-cert") parsed.tlsCert = value;
            if (name == "--tls-key") parsed.tlsKey = value;
        } else if (name == "--port") {
            if (!takeValue() || !parseInt(value, 0, 65535, &parsed.port)) {
                *error = "--port needs a number from 0 to 65535";
                return false;
            }
        } else if (name == "--max-connections" || name == "--max-connections-per-address") {
            int* target = name == "--max-connections" ? &parsed.maxConnections : &parsed.maxConnectionsPerAddress;
            if (!takeValue() || !parseInt(value, 1, 1000000, target)) {
                *error = name + " needs a number from 1 to 1000000";
                return false;
            }
        } else if (name == "--min-match-seconds") {
            if (!takeValue() || !parseInt(value, 0, 600, &parsed.minMatchSeconds)) {
                *error = "--min-match-seconds needs a number from 0 to 600";
                return false;
            }
        } else if (name == "--threads") {
            if (!takeValue() || !parseInt(value, 1, 1024, &parsed.threads)) {
                *error = "--threads needs a number from 1 to 1024";
                return false;
            }
        } else {
            *error = "unknown option " + arg;
            return false;
        }
    }
    // True when exactly one of the two is set. It can only be checked after the loop, because the
    // options may come in either order.
    if (parsed.tlsCert.empty() != parsed.tlsKey.empty()) {
        *error = "--tls-cert and --tls-key go together";
        return false;
    }
    *options = parsed;
    return true;
}
