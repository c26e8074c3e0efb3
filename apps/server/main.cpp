// marblewisp-server: the arena game server and the time service.

#include "server/ArenaHttpServer.h"
#include "server/ArenaService.h"
#include "server/ArenaStorage.h"
#include "server/LogText.h"
#include "server/PostgresArenaStorage.h"
#include "server/ServerLog.h"
#include "server/ServerOptions.h"
#include "server/SqliteArenaStorage.h"

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

// Descriptors kept apart from client connections: database files, logs, listening socket.
constexpr int kReservedDescriptors = 64;

// Idle and slow clients are refused by count, not by running out of descriptors: the soft
// limit goes up to the hard one and the connection cap stays under it.
int connectionCap(int wanted, int threads) {
    rlimit limit{};
    // If the limit cannot be read, the wanted cap is used unchanged.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        // A process may raise its soft limit up to the hard one without privileges. If that fails,
        // the cap is worked out from the old soft limit.
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    // Must come before the arithmetic: cast to long, the infinity value would turn negative on
    // Linux and shrink the cap to 1.
    if (limit.rlim_cur == RLIM_INFINITY) return wanted;
    // One descriptor per thread is set aside as well. With a limit of 1024 and 8 threads, 952
    // remain, so a wanted 2000 becomes 952 and a wanted 500 stays. The result is at least 1.
    const long available = static_cast<long>(limit.rlim_cur) - kReservedDescriptors - threads;
    return static_cast<int>(std::max(1L, std::min<long>(wanted, available)));
}

}  // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    std::string error;
    // Exit status 2 marks a bad command line; failures of storage, binding or serving give 1.
    if (!ServerOptions::parse(argc, argv, &options, &error)) {
        std::fprintf(stderr, "marblewisp-server: %s\n%s", error.c_str(), ServerOptions::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(ServerOptions::usage().c_str(), stdout);
        return 0;
    }

    // Block the stop signals before any thread starts, so that only the waiter below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // By default, writing to a connection the peer has closed would end the process; ignored, the
    // write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<ArenaStorage> storage;
    if (PostgresArenaStorage::isAddress(options.dbPath)) {
        storage = PostgresArenaStorage::open(options.dbPath, options.threads, &error);
    } else {
        storage = SqliteArenaStorage::open(options.dbPath, options.threads, &error);
    }
    if (!storage) {
        std::fprintf(stderr, "marblewisp-server: %s\n", error.c_str());
        return 1;
    }
    ArenaService::Config serviceConfig = ArenaService::defaultConfig();
    serviceConfig.minMatchMs = options.minMatchSeconds * 1000;
    if (options.noLimits) serviceConfig.dropLimits();
    // Declared between storage and server, so on return the server is destroyed first and the
    // storage last.
    ArenaService service(*storage, serviceConfig);

    ArenaHttpServer::Config httpConfig;
    httpConfig.host = options.host;
    httpConfig.port = options.port;
    httpConfig.threads = options.threads;
    httpConfig.maxConnections = connectionCap(options.maxConnections, options.threads);
    httpConfig.maxConnectionsPerAddress = options.maxConnectionsPerAddress;
    httpConfig.tlsCert = options.tlsCert;
    httpConfig.tlsKey = options.tlsKey;
    httpConfig.accessLog = options.accessLog;
    ArenaHttpServer server(service, httpConfig);
    // Binding before the waiter starts lets a failure return with no other thread holding a
    // reference to server.
    if (!server.bind(&error)) {
        std::fprintf(stderr, "marblewisp-server: %s\n", error.c_str());
        return 1;
    }

    // sigwait takes a blocked signal in an ordinary thread, so logging and stop() run outside a
    // signal handler, where few calls are allowed.
    std::thread waiter([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        ServerLog::info("stopping on signal %d", signal);
        server.stop();
    });
    // Detached because run() may end without a signal; a join would then wait forever on sigwait.
    waiter.detach();

    ServerLog::info("listening on %s://%s:%d with %d threads, database %s",
                    server.usesTls() ? "https" : "http", options.host.c_str(), server.port(), options.threads,
                    LogText::escape(PostgresArenaStorage::redacted(options.dbPath)).c_str());
    // Blocks while serving; the waiter's stop() is what ends it on SIGINT or SIGTERM.
    bool served = server.run();
    ServerLog::info("stopped");
    return served ? 0 : 1;
}
