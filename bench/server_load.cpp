// Load benchmark of the arena server on loopback: registers players (each with a stored
// party, so that everyone is ranked), then has concurrent keep-alive clients play a mix of
// calls for random players: "get/battleinfo2" (70 %), "send/battleresult" for the offer last
// fetched (10 %), "change/character" (10 %) and "change/name" (10 %); reports requests per
// second and latency percentiles. Players are set up through a server in this process, on a
// fresh SQLite file in a temp directory or on the (empty) PostgreSQL database given; the
// measured load then goes to marblewisp-server processes on that database (--servers 2: two
// of them, each client sending its requests to both in turn, so that a match offered by one
// is often settled through the other).
//
//   server_load [--players N] [--clients N] [--seconds S] [--server-threads N] [--hash-iterations N]
//               [--servers N] [--read-only 1] [--db postgresql://...] [--server-exe PATH]

#include "Network/Protocol/ArenaEnvelope.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"
#include "server/ArenaHttpServer.h"
#include "server/ArenaService.h"
#include "server/PasswordHasher.h"
#include "server/PostgresArenaStorage.h"
#include "server/SqliteArenaStorage.h"
#include "server/support/ServerProcess.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// The command line's values over these defaults. The client count, the server threads and the hash
// iterations serve both the setup phase and what follows, so changing one shifts the setup time as
// well as the measured load.
struct Settings {
    int players = 10000;
    int clients = 32;
    double seconds = 10.0;
    // Sizes the setup server's storage and HTTP threads, and goes to each measured process as
    // --threads.
    int serverThreads = 64;
    // Setup cost only: each server checks a player's password once and then remembers it, so
    // the measured requests never run PBKDF2 whatever this is.
    int hashIterations = PasswordHasher::kMinIterations;
    int servers = 1;
    bool readOnly = false;
    std::string database;  // empty: SQLite in a temp directory
    std::string serverExe = MARBLEWISP_SERVER_EXE;
};

// What the register reply hands out for one player. The envelope of every later call carries these
// three values, so an account is complete before it is used.
struct Account {
    std::string uuid;
    std::string password;
    int32_t dbid = 0;
};

using Clock = std::chrono::steady_clock;

// Reads the arguments as name and value pairs. With no arguments it returns true and leaves the
// defaults; an unknown name gives false.
bool parse(int argc, char** argv, Settings* settings) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        // Text options are taken before the number check below, since atof would turn a path or an
        // address into 0 and have it refused.
        if (name == "--db" || name == "--server-exe") {
            (name == "--db" ? settings->database : settings->serverExe) = argv[i + 1];
            continue;
        }
        // Text that is not a number reads as 0 and is refused along with real zeros and negatives,
        // so --read-only takes a positive value to switch it on and is left out otherwise.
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
            settings->servers = static_cast<int>(value);
        else if (name == "--read-only")
            settings->readOnly = value != 0;
        else
            return false;
    }
    // The program name plus whole pairs makes argc odd. With "--players 500 --clients" argc is 4:
    // the loop stops before the lone --clients, and this test turns the line down.
    return argc % 2 == 1;
}

// The body goes in as given: raw text for a name, packed bytes for the other calls, empty for an
// information request.
std::string envelope(const Account& account, const std::string& body, int requestKey) {
    return ArenaEnvelope::encode(RequestEnvelope{account.uuid, account.password, account.dbid, body},
                                 requestKey);
}

// Runs fn(worker, index) for index in [0, count) over `workers` threads.
template <class F>
void parallelFor(int count, int workers, F fn) {
    // The shared counter hands out each index once, so a quick worker simply takes more of them.
    // Each worker stops at the first number it draws that is not below count, so the counter ends
    // above count.
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            for (int i = next++; i < count; i = next++) fn(w, i);
        });
    }
    // The threads use next, count and fn by reference, so they have to be joined before this frame
    // goes away.
    for (std::thread& t : threads) t.join();
}

// The client connects at its first request, not here. In measure() the cost of connecting is
// therefore part of the first latency on each connection.
std::unique_ptr<httplib::Client> connectTo(int port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_keep_alive(true);
    // Like libcurl, send the body without waiting on Nagle and delayed ACKs.
    client->set_tcp_nodelay(true);
    return client;
}

// Registers the players through a server in this process, each with a name, a full party and
// one information request; every fourth also plays a result, so that the points spread a
// little and the rankings are not one big tie. False when a player could not be set up.
bool setUpPlayers(const Settings& settings, const std::string& database, const ArenaService::Config& config,
                  std::vector<Account>* accounts) {
    std::string error;
    std::unique_ptr<ArenaStorage> storage;
    // The address form picks the storage; anything that is not a PostgreSQL address is taken as
    // the path of an SQLite file.
    if (PostgresArenaStorage::isAddress(database)) {
        storage = PostgresArenaStorage::open(database, settings.serverThreads, &error);
    } else {
        storage = SqliteArenaStorage::open(database, settings.serverThreads, &error);
    }
    if (!storage) {
        std::fprintf(stderr, "server_load: %s\n", error.c_str());
        return false;
    }
    // Storage, service and server are built in this order because each is handed the one before.
    // Leaving the function destroys them in reverse, so the storage outlasts its users.
    ArenaService service(*storage, config);
    ArenaHttpServer::Config http;
    // Port 0 lets the system choose a free one; the clients ask server.port() for it after bind.
    http.port = 0;
    http.threads = settings.serverThreads;
    http.maxConnectionsPerAddress = settings.clients + 16;
    ArenaHttpServer server(service, http);
    if (!server.bind(&error) || !server.start()) {
        std::fprintf(stderr, "server_load: cannot start the setup server: %s\n", error.c_str());
        return false;
    }
    // Sized once before the threads start, so each can write its own element without a lock and no
    // element moves.
    accounts->assign(static_cast<std::size_t>(settings.players), Account());
    std::atomic<int> failures{0};
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (int w = 0; w < settings.clients; ++w) clients.push_back(connectTo(server.port()));
    // The worker number w selects the client, so no two threads share a connection; i is the
    // player being set up.
    parallelFor(settings.players, settings.clients, [&](int w, int i) {
        httplib::Client& client = *clients[static_cast<std::size_t>(w)];
        auto registered = client.Post(
            "/register", envelope({"0", "", 0}, MsgpackUtility::pack(RegisterRequest()), config.requestKey),
            "application/octet-stream");
        RegisterResponse response;
        // The reply body is scrambled with the response key and has to be turned back before it is
        // unpacked; requests use the other key.
        if (!registered || registered->status != 200 ||
            !MsgpackUtility::unpack(ArenaEnvelope::scramble(registered->body, config.responseKey), &response)) {
            ++failures;
            return;
        }
        Account& account = (*accounts)[static_cast<std::size_t>(i)];
        account = {response.uuid, response.password, response.dbid};
        ChangeCharacterRequest party;
        // The second value runs from 1 to 40 and differs between the three slots, the fourth from
        // 1 to 60. Player 13 gets 1, 2 and 3 as the second values, from (39 + slot) % 40 + 1, and
        // 14 as the fourth.
        for (int slot = 1; slot <= 3; ++slot) {
            party.characters.push_back({slot, 1 + (i * 3 + slot) % 40, slot, 1 + i % 60, {{100 + slot, 1}}});
        }
        auto named = client.Post("/change/name", envelope(account, "player" + std::to_string(i), config.requestKey),
                                 "application/octet-stream");
        auto stored = client.Post("/change/character", envelope(account, MsgpackUtility::pack(party), config.requestKey),
                                  "application/octet-stream");
        auto info = client.Post("/get/battleinfo2", envelope(account, "", config.requestKey),
                                "application/octet-stream");
        // Returning here keeps a player from being counted again at the result below, so the
        // counter is a number of players, not of calls.
        if (!named || named->status != 200 || !stored || stored->status != 200 || !info || info->status != 200) {
            ++failures;
            return;
        }
        BattleInfoResponse2 offered;
        // Players 0, 4, 8, 12 and so on send a result, and its flag alternates: true for 0 and 8,
        // false for 4 and 12.
        if (i % 4 == 0 &&
            MsgpackUtility::unpack(ArenaEnvelope::scramble(info->body, config.responseKey), &offered)) {
            auto result = client.Post(
                "/send/battleresult",
                envelope(account, MsgpackUtility::pack(BattleResultRequest{offered.opponent, i % 8 == 0}),
                         config.requestKey),
                "application/octet-stream");
            if (!result || result->status != 200) ++failures;
        }
    });
    // Closes the keep-alive connections first, so that none of these clients is still connected
    // when the server stops.
    clients.clear();
    server.stop();
    if (failures > 0) std::fprintf(stderr, "server_load: %d players failed to set up\n", failures.load());
    return failures == 0;
}

// The measured calls, by the index each latency is kept under.
constexpr const char* kCalls[] = {"/get/battleinfo2", "/send/battleresult", "/change/character", "/change/name"};
constexpr std::size_t kCallCount = sizeof kCalls / sizeof kCalls[0];

// Expects ascending order and picks an existing sample without interpolating. With 1000 samples, p
// = 0.99 gives 989.01, cut to index 989; p = 0.5 gives 499.5, cut to 499. An empty list gives 0.
double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0.0;
    return sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1))];
}

// byCall holds the same samples as latencies, split by the index into kCalls. Failed requests
// appear in neither, only in failures.
struct Measurement {
    std::vector<double> latencies;  // ms, sorted
    std::vector<double> byCall[kCallCount];
    double seconds = 0;
    long failures = 0;
    double kibPerInfo = 0;
};

// Each client thread sends its next request only after the last was answered, so at most one
// request per client is under way and slower servers also receive fewer requests. Samples go to a
// list per thread and are merged after the join, which keeps locks out of the loop.
Measurement measure(const Settings& settings, const std::vector<int>& ports, const std::vector<Account>& accounts,
                    const ArenaService::Config& config) {
    // Per client: (call, ms).
    std::vector<std::vector<std::pair<std::size_t, double>>> latencies(static_cast<std::size_t>(settings.clients));
    std::atomic<long> failures{0};
    std::atomic<long> replyBytes{0};
    std::atomic<long> infoReplies{0};
    const auto start = Clock::now();
    // Checked only before a request is built, so one already under way at the deadline still
    // finishes and counts.
    const auto deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
    std::vector<std::thread> clients;
    for (int w = 0; w < settings.clients; ++w) {
        clients.emplace_back([&, w] {
            // One connection to each server, used in turn, as a load balancer would spread them.
            std::vector<std::unique_ptr<httplib::Client>> connections;
            for (int port : ports) connections.push_back(connectTo(port));
            // Starting at the client's own number spreads the first requests: with two servers,
            // even clients begin at the first and odd ones at the second.
            std::size_t turn = static_cast<std::size_t>(w);
            // Fixed seeds, different for each client (1, 7920, 15839 and so on), so that every run
            // draws the same sequences while the clients differ from one another.
            std::mt19937 random(static_cast<unsigned>(w) * 7919u + 1u);
            std::uniform_int_distribution<int> pick(0, settings.players - 1);
            std::uniform_int_distribution<int> kind(0, 9);
            std::vector<std::pair<int, UserInfo>> offers;  // (player, opponent) last fetched
            std::vector<std::pair<std::size_t, double>>& mine = latencies[static_cast<std::size_t>(w)];
            // Room made ahead, so that the list does not have to grow and copy during the run
            // until a client passes 200000 answers.
            mine.reserve(200000);
            while (Clock::now() < deadline) {
                // Rolls 0 to 6 fetch information, 7 sends a result, 8 a party and 9 a name. A 7
                // with no offer in hand falls through to an information request, so the real share
                // of those is a little over 70 %.
                const int roll = settings.readOnly ? 0 : kind(random);
                std::size_t call = 0;
                int player = pick(random);
                std::string body;
                if (roll == 7 && !offers.empty()) {
                    call = 1;
                    // The opponent was offered to this player, so the random pick gives way to the
                    // player who fetched it. The newest offer is taken, being the least likely to
                    // have been replaced.
                    player = offers.back().first;
                    body = MsgpackUtility::pack(BattleResultRequest{offers.back().second, (player & 1) == 0});
                    offers.pop_back();
                } else if (roll == 8) {
                    call = 2;
                    ChangeCharacterRequest party;
                    for (int slot = 1; slot <= 3; ++slot)
                        party.characters.push_back({slot, 1 + (player + slot) % 40, slot, 1 + player % 60, {}});
                    body = MsgpackUtility::pack(party);
                } else if (roll == 9) {
                    call = 3;
                    body = "player" + std::to_string(player) + "-" + std::to_string(roll);
                }
                // Packing and enveloping are done before the clock is read, so the latency covers
                // the HTTP exchange alone.
                const std::string request = envelope(accounts[static_cast<std::size_t>(player)], body, config.requestKey);
                httplib::Client& client = *connections[turn++ % connections.size()];
                auto sent = Clock::now();
                auto result = client.Post(kCalls[call], request, "application/octet-stream");
                auto answered = Clock::now();
                // A result for an offer that another client has replaced meanwhile is refused.
                const bool refusedResult = result && result->status == 409 && call == 1;
                // No reply or any other status is a failure and leaves no latency. A refused
                // result does count as an answered request, since the server did the work of
                // checking it.
                if (!result || (result->status != 200 && !refusedResult)) {
                    ++failures;
                    continue;
                }
                if (call == 0) {
                    replyBytes += static_cast<long>(result->body.size());
                    ++infoReplies;
                    BattleInfoResponse2 info;
                    if (!settings.readOnly &&
                        MsgpackUtility::unpack(ArenaEnvelope::scramble(result->body, config.responseKey), &info)) {
                        offers.emplace_back(player, info.opponent);
                        // Keeps the four newest offers; older ones are more likely to have been
                        // replaced by another client's fetch.
                        if (offers.size() > 4) offers.erase(offers.begin());
                    }
                }
                mine.emplace_back(call, std::chrono::duration<double, std::milli>(answered - sent).count());
            }
        });
    }
    for (std::thread& t : clients) t.join();
    Measurement result;
    // Taken after the join, so it includes the requests that ran past the deadline, and the rate
    // is worked out over the time really used.
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const auto& list : latencies) {
        for (const auto& entry : list) {
            result.latencies.push_back(entry.second);
            result.byCall[entry.first].push_back(entry.second);
        }
    }
    std::sort(result.latencies.begin(), result.latencies.end());
    for (std::vector<double>& call : result.byCall) std::sort(call.begin(), call.end());
    result.failures = failures.load();
    // The mean size of the body as received. Three replies of 6144 bytes together give 2.0; the
    // test avoids dividing by zero when none came back.
    if (infoReplies > 0) result.kibPerInfo = static_cast<double>(replyBytes) / static_cast<double>(infoReplies) / 1024.0;
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    // parse() lets 0.5 through as positive, but the cast to int makes it 0, so clients and servers
    // are checked again here.
    if (!parse(argc, argv, &settings) || settings.clients < 1 || settings.servers < 1) {
        std::fprintf(stderr,
                     "usage: server_load [--players N] [--clients N] [--seconds S] [--server-threads N]\n"
                     "                   [--hash-iterations N] [--servers N] [--read-only 1]\n"
                     "                   [--db postgresql://...] [--server-exe PATH]\n");
        return 2;
    }
    char pattern[] = "/tmp/marblewisp-load-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string dir = pattern;
    const std::string database = settings.database.empty() ? dir + "/arena.db" : settings.database;
    // The measured processes have to share one database, and here an SQLite file is given to a
    // single process only.
    if (settings.servers > 1 && !PostgresArenaStorage::isAddress(database)) {
        std::fprintf(stderr, "server_load: several servers need a PostgreSQL database (--db)\n");
        return 2;
    }
    auto cleanUp = [&dir] { std::system(("rm -rf '" + dir + "'").c_str()); };

    // The keys in this config also seal the requests to the measured processes. The options below
    // do not pass them on, so those processes have to use the same ones.
    ArenaService::Config config = ArenaService::defaultConfig();
    config.passwordIterations = settings.hashIterations;
    config.dropLimits();
    const auto setupStart = Clock::now();
    std::vector<Account> accounts;
    if (!setUpPlayers(settings, database, config, &accounts)) {
        cleanUp();
        return 1;
    }

    // The servers measured: processes of their own, the setup server's storage closed.
    std::vector<std::unique_ptr<ServerProcess>> servers;
    std::vector<int> ports;
    const std::vector<std::string> options = {"--db", database, "--threads", std::to_string(settings.serverThreads),
                                              "--no-limits", "--max-connections-per-address",
                                              std::to_string(settings.clients + 16)};
    for (int s = 0; s < settings.servers; ++s) {
        servers.push_back(std::make_unique<ServerProcess>(settings.serverExe, options));
        // Port 0 marks a process that did not come up. The servers already started are dropped
        // before the directory with their database is deleted.
        if (servers.back()->port() == 0) {
            std::fprintf(stderr, "server_load: %s did not start: %s\n", settings.serverExe.c_str(),
                         servers.back()->output().c_str());
            servers.clear();
            cleanUp();
            return 1;
        }
        ports.push_back(servers.back()->port());
    }
    // Each process checks every password once before it remembers it.
    std::atomic<int> warmFailures{0};
    std::vector<std::unique_ptr<httplib::Client>> warmClients;
    // Laid out worker by worker, with one connection per server in the order of ports; the index
    // below relies on this.
    for (int w = 0; w < settings.clients; ++w) {
        for (int port : ports) warmClients.push_back(connectTo(port));
    }
    // Covers each pair of player and server once. With two servers, i = 5 is player 2 on the
    // second server, and worker 3 sends it over connection 3 * 2 + 1 = 7.
    parallelFor(settings.players * settings.servers, settings.clients, [&](int w, int i) {
        httplib::Client& client = *warmClients[static_cast<std::size_t>(w * settings.servers + i % settings.servers)];
        auto info = client.Post("/get/battleinfo2",
                                 envelope(accounts[static_cast<std::size_t>(i / settings.servers)], "", config.requestKey),
                                 "application/octet-stream");
        if (!info || info->status != 200) ++warmFailures;
    });
    warmClients.clear();
    const double setupSeconds = std::chrono::duration<double>(Clock::now() - setupStart).count();
    if (warmFailures > 0) {
        std::fprintf(stderr, "server_load: %d first requests failed\n", warmFailures.load());
        servers.clear();
        cleanUp();
        return 1;
    }

    const Measurement result = measure(settings, ports, accounts, config);
    // The processes go before the directory, which may hold the database they have open.
    servers.clear();
    cleanUp();

    const std::vector<double>& all = result.latencies;
    std::printf("players %d (setup %.1f s), clients %d, %s, %d server process(es) of %d threads, %u hardware threads\n",
                settings.players, setupSeconds, settings.clients, settings.database.empty() ? "SQLite" : "PostgreSQL",
                settings.servers, settings.serverThreads, std::thread::hardware_concurrency());
    std::printf("%s: %zu requests in %.2f s = %.0f requests/s, %ld failures, %.1f KiB per information reply\n",
                settings.readOnly ? "get/battleinfo2" : "mixed", all.size(), result.seconds,
                static_cast<double>(all.size()) / result.seconds, result.failures, result.kibPerInfo);
    std::printf("latency ms: p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", percentile(all, 0.50), percentile(all, 0.90),
                percentile(all, 0.99), all.empty() ? 0.0 : all.back());
    // Calls that were not made are left out, so a read-only run prints one line. The + 1 skips the
    // leading slash of the path.
    for (std::size_t call = 0; call < kCallCount; ++call) {
        if (result.byCall[call].empty()) continue;
        std::printf("  %-19s %7zu requests, p50 %.2f  p99 %.2f\n", kCalls[call] + 1, result.byCall[call].size(),
                    percentile(result.byCall[call], 0.50), percentile(result.byCall[call], 0.99));
    }
    // Failed requests still let the figures print, but give exit status 1; a wrong command line
    // gives 2.
    return result.failures == 0 ? 0 : 1;
}
