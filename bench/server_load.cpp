// Load benchmark of the arena server on loopback: registers players (each with a stored
// party, so that everyone is ranked), then has concurrent keep-alive clients fetch
// "get/battleinfo2" for random players and reports requests per second and latency
// percentiles. The server runs in this process on a fresh database in a temp directory.
//
//   server_load [--players N] [--clients N] [--seconds S] [--server-threads N] [--hash-iterations N]

#include "Network/Protocol/ArenaEnvelope.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"
#include "server/ArenaHttpServer.h"
#include "server/ArenaService.h"
#include "server/ServerLog.h"
#include "server/SqliteArenaStorage.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Settings {
    int players = 10000;
    int clients = 32;
    double seconds = 10.0;
    int serverThreads = 64;
    // Setup cost only: after a player's first request its credentials are cached, so the
    // measured requests never run PBKDF2 whatever this is.
    int hashIterations = 10000;
};

struct Account {
    std::string uuid;
    std::string password;
    int32_t dbid = 0;
};

using Clock = std::chrono::steady_clock;

bool parse(int argc, char** argv, Settings* settings) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const double value = std::atof(argv[i + 1]);
        if (value <= 0) return false;
        if (name == "--players")
            settings->players = static_cast<int>(value);
        else if (name == "--clients")
            settings->clients = static_cast<int>(value);
        else if (name == "--seconds")
            settings->seconds = value;
        else if (name == "--server-threads")
            settings->serverThreads = static_cast<int>(value);
        else if (name == "--hash-iterations")
            settings->hashIterations = static_cast<int>(value);
        else
            return false;
    }
    return argc % 2 == 1;
}

std::string envelope(const Account& account, const std::string& body, int requestKey) {
    return ArenaEnvelope::encode(RequestEnvelope{account.uuid, account.password, account.dbid, body},
                                 requestKey);
}

// Runs fn(worker, index) for index in [0, count) over `workers` threads.
template <class F>
void parallelFor(int count, int workers, F fn) {
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            for (int i = next++; i < count; i = next++) fn(w, i);
        });
    }
    for (std::thread& t : threads) t.join();
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parse(argc, argv, &settings)) {
        std::fprintf(stderr,
                     "usage: server_load [--players N] [--clients N] [--seconds S] [--server-threads N] "
                     "[--hash-iterations N]\n");
        return 2;
    }
    char pattern[] = "/tmp/marblewisp-load-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string dir = pattern;

    std::string error;
    auto storage = SqliteArenaStorage::open(dir + "/arena.db", settings.serverThreads, &error);
    if (!storage) {
        std::fprintf(stderr, "server_load: %s\n", error.c_str());
        return 1;
    }
    ArenaService::Config config = ArenaService::defaultConfig();
    config.passwordIterations = settings.hashIterations;
    ArenaService service(*storage, config);
    ArenaHttpServer::Config http;
    http.port = 0;
    http.threads = settings.serverThreads;
    ArenaHttpServer server(service, http);
    if (!server.bind(&error) || !server.start()) {
        std::fprintf(stderr, "server_load: cannot start the server: %s\n", error.c_str());
        return 1;
    }
    const int port = server.port();
    const int workers = std::max(1, settings.clients);

    // Setup: register, store a party, and make one request so that credentials are cached.
    auto setupStart = Clock::now();
    std::vector<Account> accounts(settings.players);
    std::atomic<int> setupFailures{0};
    std::vector<std::unique_ptr<httplib::Client>> setupClients;
    for (int w = 0; w < workers; ++w) {
        setupClients.push_back(std::make_unique<httplib::Client>("127.0.0.1", port));
        setupClients.back()->set_tcp_nodelay(true);
    }
    parallelFor(settings.players, workers, [&](int w, int i) {
        httplib::Client& client = *setupClients[w];
        auto registered = client.Post(
            "/register", envelope({"0", "", 0}, MsgpackUtility::pack(RegisterRequest()), config.requestKey),
            "application/octet-stream");
        RegisterResponse response;
        if (!registered || registered->status != 200 ||
            !MsgpackUtility::unpack(ArenaEnvelope::scramble(registered->body, config.responseKey),
                                    &response)) {
            ++setupFailures;
            return;
        }
        Account& account = accounts[i];
        account = {response.uuid, response.password, response.dbid};
        ChangeCharacterRequest party;
        for (int slot = 1; slot <= 3; ++slot) {
            party.characters.push_back({slot, 1 + (i * 3 + slot) % 40, slot, 1 + i % 60, {{100 + slot, 1}}});
        }
        auto named =
            client.Post("/change/name", envelope(account, "player" + std::to_string(i), config.requestKey),
                        "application/octet-stream");
        auto stored = client.Post("/change/character",
                                  envelope(account, MsgpackUtility::pack(party), config.requestKey),
                                  "application/octet-stream");
        auto warm = client.Post("/get/battleinfo2", envelope(account, "", config.requestKey),
                                "application/octet-stream");
        if (!named || named->status != 200 || !stored || stored->status != 200 || !warm ||
            warm->status != 200) {
            ++setupFailures;
        }
        // Spread the points a little so that the rankings are not one big tie.
        if (warm && warm->status == 200 && i % 4 == 0) {
            BattleInfoResponse2 info;
            if (MsgpackUtility::unpack(ArenaEnvelope::scramble(warm->body, config.responseKey), &info)) {
                client.Post(
                    "/send/battleresult",
                    envelope(account, MsgpackUtility::pack(BattleResultRequest{info.opponent, i % 8 == 0}),
                             config.requestKey),
                    "application/octet-stream");
            }
        }
    });
    setupClients.clear();
    const double setupSeconds = std::chrono::duration<double>(Clock::now() - setupStart).count();
    if (setupFailures > 0) {
        std::fprintf(stderr, "server_load: %d players failed to set up\n", setupFailures.load());
        server.stop();
        storage.reset();
        std::system(("rm -rf '" + dir + "'").c_str());
        return 1;
    }

    // Measurement.
    std::vector<std::vector<double>> latencies(workers);
    std::atomic<long> failures{0};
    std::atomic<long> replyBytes{0};
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(settings.seconds));
    auto measureStart = Clock::now();
    std::vector<std::thread> clients;
    for (int w = 0; w < workers; ++w) {
        clients.emplace_back([&, w] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            // Like libcurl, send the body without waiting on Nagle and delayed ACKs.
            client.set_tcp_nodelay(true);
            std::mt19937 random(static_cast<unsigned>(w) * 7919u + 1u);
            std::uniform_int_distribution<int> pick(0, settings.players - 1);
            std::vector<double>& mine = latencies[w];
            mine.reserve(200000);
            while (Clock::now() < deadline) {
                const Account& account = accounts[pick(random)];
                const std::string body = envelope(account, "", config.requestKey);
                auto start = Clock::now();
                auto result = client.Post("/get/battleinfo2", body, "application/octet-stream");
                auto end = Clock::now();
                if (!result || result->status != 200) {
                    ++failures;
                    continue;
                }
                replyBytes += static_cast<long>(result->body.size());
                mine.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            }
        });
    }
    for (std::thread& t : clients) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - measureStart).count();
    server.stop();

    std::vector<double> all;
    for (const auto& list : latencies) all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    auto percentile = [&all](double p) {
        if (all.empty()) return 0.0;
        std::size_t index = static_cast<std::size_t>(p * static_cast<double>(all.size() - 1));
        return all[index];
    };
    std::printf("players %d (setup %.1f s), clients %d, server threads %d, %u hardware threads\n",
                settings.players, setupSeconds, workers, settings.serverThreads,
                std::thread::hardware_concurrency());
    std::printf(
        "get/battleinfo2: %zu requests in %.2f s = %.0f requests/s, %ld failures, %.1f KiB per reply\n",
        all.size(), elapsed, static_cast<double>(all.size()) / elapsed, failures.load(),
        all.empty() ? 0.0
                    : static_cast<double>(replyBytes.load()) / static_cast<double>(all.size()) / 1024.0);
    std::printf("latency ms: p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", percentile(0.50), percentile(0.90),
                percentile(0.99), all.empty() ? 0.0 : all.back());

    storage.reset();
    std::system(("rm -rf '" + dir + "'").c_str());
    return failures.load() == 0 ? 0 : 1;
}
