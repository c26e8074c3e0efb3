#pragma once

#include <cstddef>
#include <memory>
#include <string>

class ArenaService;

// The HTTP face of the arena: the six POST calls and the time service (GET /cgi-bin/ntp),
// over plain HTTP or, given a certificate and key, HTTPS.
class ArenaHttpServer {
public:
    struct Config {
        std::string host = "127.0.0.1";
        int port = 8642;  // 0: any free port, see port()
        int threads = 64;
        std::string tlsCert;
        std::string tlsKey;
        std::size_t maxBodyBytes = 16 * 1024;
        bool accessLog = false;
    };

    ArenaHttpServer(ArenaService& service, const Config& config);
    ~ArenaHttpServer();
    ArenaHttpServer(const ArenaHttpServer&) = delete;
    ArenaHttpServer& operator=(const ArenaHttpServer&) = delete;

    // Sets up TLS when asked and binds the socket; false with *error on failure.
    bool bind(std::string* error);
    int port() const;
    bool usesTls() const;

    // Serves until stop(); returns false when serving could not start.
    bool run();
    // run() on a thread of its own; returns once the server accepts connections.
    bool start();
    // Safe from any thread, before, during or after run().
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
