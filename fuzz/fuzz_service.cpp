// Feeds ArenaService::handle, in process, over a real SQLite file: the first byte picks the
// call, the rest is its body. Half of the inputs carry the registered account's credentials,
// so that the calls behind authentication are reached too.

#include "Network/Protocol/ArenaEnvelope.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"
#include "server/ArenaService.h"
#include "server/PasswordHasher.h"
#include "server/ServerLog.h"
#include "server/SqliteArenaStorage.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The order fixes which first byte picks which call, and the count must match the modulo 6 below.
constexpr const char* kPaths[] = {"register",    "get/battleinfo2",  "change/name",
                                  "change/item", "change/character", "send/battleresult"};

// The server shared by all inputs of a process, so rows written by one input are still there for
// the next.
struct World {
    std::unique_ptr<SqliteArenaStorage> storage;
    std::unique_ptr<ArenaService> service;
    ArenaService::Config config;
    // Credentials of the one registered account, with an empty body that inputs replace.
    RequestEnvelope account;
};

World& world() {
    // Built on the first call and never freed, which spares every later input the registration.
    static World* made = [] {
        auto* w = new World();
        ServerLog::setQuiet(true);
        // A writable array, because mkdtemp() puts the directory's real name in place of the X's.
        char pattern[] = "/tmp/marblewisp-fuzz-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        std::string error;
        w->storage = SqliteArenaStorage::open(std::string(pattern) + "/arena.db", 2, &error);
        if (!w->storage) std::abort();
        w->config.requestKey = 0x2D;
        w->config.responseKey = 0x93;
        w->config.passwordIterations = PasswordHasher::kMinIterations;
        w->config.dropLimits();
        w->service = std::make_unique<ArenaService>(*w->storage, w->config);
        RequestEnvelope fresh{"0", "", 0, MsgpackUtility::pack(RegisterRequest())};
        ArenaService::Reply reply =
            w->service->handle("register", ArenaEnvelope::encode(fresh, w->config.requestKey), "fuzz");
        RegisterResponse registered;
        // The reply is scrambled with the response key; scrambling it again with that key restores
        // it.
        if (reply.status != 200 ||
            !MsgpackUtility::unpack(ArenaEnvelope::scramble(reply.body, w->config.responseKey), &registered)) {
            // Without an account the calls behind authentication would go untested, so a failed
            // setup stops the run.
            std::abort();
        }
        w->account = {registered.uuid, registered.password, registered.dbid, ""};
        return w;
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    World& w = world();
    const std::string path = kPaths[data[0] % 6];
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string body;
    // Byte 1 gives get/battleinfo2 with credentials (1 / 6 = 0, even); byte 7 gives the same call
    // without them (7 / 6 = 1, odd).
    if ((data[0] / 6) % 2 == 0) {
        RequestEnvelope envelope = w.account;
        envelope.body = rest;
        body = ArenaEnvelope::encode(envelope, w.config.requestKey);
    } else {
        // Here the input stands for the whole envelope, so its parsing is exercised as well.
        body = ArenaEnvelope::scramble(rest, w.config.requestKey);
    }
    ArenaService::Reply reply = w.service->handle(path, body, "fuzz");
    if (reply.status != 200 && reply.status != 400 && reply.status != 401 && reply.status != 409 &&
        reply.status != 429) {
        std::abort();  // 500 means the storage failed on client input
    }
    return 0;
}
