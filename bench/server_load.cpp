// Load benchmark of the arena server on loopback: registers players (each with a stored
// party, so that everyone is ranked), then has concurrent keep-alive clients play a mix of
// calls for random players: "get/battleinfo2" (70 %), "send/battleresult" for the offer last
// fetched (10 %), "change/character" (10 %) and "change/name" (10 %); reports requests per
// second and latency percentiles. The servers run in this process, on a fresh SQLite file in a
// temp directory or on the (empty) PostgreSQL database given; with --servers 2 two servers,
// each with its own storage, share it and the clients alternate between them.
//
//   server_load [--players N] [--clients N] [--seconds S] [--server-threads N] [--hash-iterations N]
//               [--servers 1|2] [--read-only 1] [--db postgresql://...]

#include "Network/Protocol/ArenaEnvelope.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"
#include "server/ArenaHttpServer.h"
#include "server/ArenaService.h"
#include "server/PostgresArenaStorage.h"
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
    int servers = 1;
    bool readOnly = false;
    std::string database;  // empty: SQLite in a temp directory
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
        if (name == "--db") {
            settings->database = argv[i + 1];
            continue;
        }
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
        else if (name == "--servers")
            settings->servers = std::min(2, static_cast<int>(value));
        else if (name == "--read-only")
            settings->readOnly = value != 0;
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
    ArenaService::Config config = ArenaService::defaultConfig();
    config.passwordIterations = settings.hashIterations;
    config.dropLimits();
    std::vector<std::unique_ptr<ArenaStorage>> storages;
    std::vector<std::unique_ptr<ArenaService>> services;
    std::vector<std::unique_ptr<ArenaHttpServer>> servers;
    std::vector<int> ports;
    for (int s = 0; s < settings.servers; ++s) {
        std::unique_ptr<ArenaStorage> storage;
        if (settings.database.empty()) {
            if (s > 0) {
                std::fprintf(stderr, "server_load: two servers need a PostgreSQL database (--db)\n");
                return 2;
            }
            storage = SqliteArenaStorage::open(dir + "/arena.db", settings.serverThreads, &error);
        } else {
            storage = PostgresArenaStorage::open(settings.database, settings.serverThreads, &error);
        }
        if (!storage) {
            std::fprintf(stderr, "server_load: %s\n", error.c_str());
            return 1;
        }
        services.push_back(std::make_unique<ArenaService>(*storage, config));
        ArenaHttpServer::Config http;
        http.port = 0;
        http.threads = settings.serverThreads;
        http.maxConnectionsPerAddress = 4 * settings.clients + 16;
        servers.push_back(std::make_unique<ArenaHttpServer>(*services.back(), http));
        if (!servers.back()->bind(&error) || !servers.back()->start()) {
            std::fprintf(stderr, "server_load: cannot start the server: %s\n", error.c_str());
            return 1;
        }
        ports.push_back(servers.back()->port());
        storages.push_back(std::move(storage));
    }
    auto stopAll = [&] {
        for (auto& server : servers) server->stop();
    };
    const int workers = std::max(1, settings.clients);

    // Setup: register, store a party, and make one request so that credentials are cached.
    auto setupStart = Clock::now();
    std::vector<Account> accounts(settings.players);
    std::atomic<int> setupFailures{0};
    std::vector<std::unique_ptr<httplib::Client>> setupClients;
    for (int w = 0; w < workers; ++w) {
        setupClients.push_back(std::make_unique<httplib::Client>("127.0.0.1", ports[static_cast<std::size_t>(w) % ports.size()]));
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
        stopAll();
        servers.clear();
        services.clear();
        storages.clear();
        std::system(("rm -rf '" + dir + "'").c_str());
        return 1;
    }

    // Measurement.
    std::vector<std::vector<double>> latencies(workers);
    std::atomic<long> failures{0};
    std::atomic<long> replyBytes{0};
    std::atomic<long> infoReplies{0};
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(settings.seconds));
    auto measureStart = Clock::now();
    std::vector<std::thread> clients;
    for (int w = 0; w < workers; ++w) {
        clients.emplace_back([&, w] {
            httplib::Client client("127.0.0.1", ports[static_cast<std::size_t>(w) % ports.size()]);
            client.set_keep_alive(true);
            // Like libcurl, send the body without waiting on Nagle and delayed ACKs.
            client.set_tcp_nodelay(true);
            std::mt19937 random(static_cast<unsigned>(w) * 7919u + 1u);
            std::uniform_int_distribution<int> pick(0, settings.players - 1);
            std::uniform_int_distribution<int> kind(0, 9);
            std::vector<std::pair<int, UserInfo>> offers;  // (player, opponent) last fetched
            std::vector<double>& mine = latencies[w];
            mine.reserve(200000);
            while (Clock::now() < deadline) {
                const int roll = settings.readOnly ? 0 : kind(random);
                const char* path = "/get/battleinfo2";
                int player = pick(random);
                std::string body;
                if (roll == 7 && !offers.empty()) {
                    path = "/send/battleresult";
                    player = offers.back().first;
                    body = MsgpackUtility::pack(BattleResultRequest{offers.back().second, (player & 1) == 0});
                    offers.pop_back();
                } else if (roll == 8) {
                    path = "/change/character";
                    ChangeCharacterRequest party;
                    for (int slot = 1; slot <= 3; ++slot)
                        party.characters.push_back({slot, 1 + (player + slot) % 40, slot, 1 + player % 60, {}});
                    body = MsgpackUtility::pack(party);
                } else if (roll == 9) {
                    path = "/change/name";
                    body = "player" + std::to_string(player) + "-" + std::to_string(roll);
                }
                const std::string request = envelope(accounts[player], body, config.requestKey);
                auto start = Clock::now();
                auto result = client.Post(path, request, "application/octet-stream");
                auto end = Clock::now();
                // A result for an offer that another client has replaced meanwhile is refused.
                const bool refusedResult = result && result->status == 409 && body.size() > 0 && path[1] == 's';
                if (!result || (result->status != 200 && !refusedResult)) {
                    ++failures;
                    continue;
                }
                if (path[1] == 'g') {
                    replyBytes += static_cast<long>(result->body.size());
                    ++infoReplies;
                    BattleInfoResponse2 info;
                    if (!settings.readOnly &&
                        MsgpackUtility::unpack(ArenaEnvelope::scramble(result->body, config.responseKey), &info)) {
                        offers.emplace_back(player, info.opponent);
                        if (offers.size() > 4) offers.erase(offers.begin());
                    }
                }
                mine.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            }
        });
    }
    for (std::thread& t : clients) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - measureStart).count();
    stopAll();

    std::vector<double> all;
    for (const auto& list : latencies) all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    auto percentile = [&all](double p) {
        if (all.empty()) return 0.0;
        std::size_t index = static_cast<std::size_t>(p * static_cast<double>(all.size() - 1));
        return all[index];
    };
    std::printf("players %d (setup %.1f s), clients %d, %s, %d server(s) of %d threads, %u hardware threads\n",
                settings.players, setupSeconds, workers, settings.database.empty() ? "SQLite" : "PostgreSQL",
                settings.servers, settings.serverThreads, std::thread::hardware_concurrency());
    std::printf(
        "%s: %zu requests in %.2f s = %.0f requests/s, %ld failures, %.1f KiB per information reply\n",
        settings.readOnly ? "get/battleinfo2" : "mixed",
        all.size(), elapsed, static_cast<double>(all.size()) / elapsed, failures.load(),
        infoReplies.load() == 0 ? 0.0
                                : static_cast<double>(replyBytes.load()) / static_cast<double>(infoReplies.load()) / 1024.0);
    std::printf("latency ms: p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", percentile(0.50), percentile(0.90),
                percentile(0.99), all.empty() ? 0.0 : all.back());

    servers.clear();
    services.clear();
    storages.clear();
    std::system(("rm -rf '" + dir + "'").c_str());
    return failures.load() == 0 ? 0 : 1;
}
