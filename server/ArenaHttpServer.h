#pragma once

#include <cstddef>
#include <memory>
#include <string>

class ArenaService;

// The HTTP face of the arena: the six POST calls and the time service (GET /cgi-bin/ntp),
// over plain HTTP or, given a certificate and key, HTTPS. Connections are served by a few
// event-loop threads, so a slow or idle client costs a socket, never a thread; only complete
// requests reach the worker threads that run the calls.
class ArenaHttpServer {
public:
    struct Config {
        std::string host = "127.0.0.1";
        int port = 8642;  // 0: any free port, see port()
        int threads = 32;    // workers running calls
        int ioThreads = 0;   // event loops; 0 picks from the hardware
        std::string tlsCert;
        std::string tlsKey;
        std::size_t maxBodyBytes = 16 * 1024;
        std::size_t maxHeaderBytes = 8 * 1024;
        int maxConnections = 10000;
        int maxConnectionsPerAddress = 64;
        // Headers and body of one request must arrive within this, counted from its first byte.
        int requestDeadlineMs = 10000;
        // A kept-alive connection with no new request is closed after this.
        int idleTimeoutMs = 5000;
        bool accessLog = false;
    };

    ArenaHttpServer(ArenaService& service, const Config& config);
    ~ArenaHttpServer();
    ArenaHttpServer(const ArenaHttpServer&) = delete;
    ArenaHttpServer& operator=(const ArenaHttpServer&) = delete;

    // Sets up TLS when asked and binds the socket (never sharing a port that is in use);
    // false with *error on failure.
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
