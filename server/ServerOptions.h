#pragma once

#include <string>

// The command line of marblewisp-server.
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8642;
    std::string dbPath = "marblewisp-arena.db";
    int threads = 32;  // workers running calls, and as many database connections
    int maxConnections = 10000;
    int maxConnectionsPerAddress = 64;
    int minMatchSeconds = 3;
    bool noLimits = false;
    std::string tlsCert;
    std::string tlsKey;
    bool accessLog = false;
    bool help = false;

    // Accepts "--name value" and "--name=value"; false with *error on anything it cannot use.
    static bool parse(int argc, const char* const* argv, ServerOptions* options, std::string* error);
    static std::string usage();
};
