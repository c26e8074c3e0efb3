/*
 * Sets up a private PostgreSQL server for tests by driving the installed command line tools
 * through the shell. The constructor runs in steps: find the tools, make the directory, hand it
 * over when root, run initdb, start the server. The first step that fails sets error_ and returns,
 * leaving started_ false. createDatabase then needs a started server, and the destructor stops it
 * before deleting its files.
 */
#include "server/support/PostgresCluster.h"

#include <glob.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {

constexpr int kPort = 5432;  // of the socket file in the private directory, so never shared

// The newest Debian PostgreSQL, as installed by the postgresql package.
std::string binDirectory() {
    glob_t found{};
    std::string newest;
    // A longer path wins first, so version 100 beats 99; at equal length the text decides, so 16
    // beats 15.
    if (::glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &found) == 0) {
        for (std::size_t i = 0; i < found.gl_pathc; ++i) {
            const std::string path = found.gl_pathv[i];
            if (newest.empty() || path.size() > newest.size() || (path.size() == newest.size() && path > newest))
                newest = path;
        }
    }
    globfree(&found);
    // Cuts the seven characters of "/initdb", leaving the bin directory without a trailing slash.
    return newest.empty() ? std::string() : newest.substr(0, newest.size() - std::string("/initdb").size());
}

}  // namespace

PostgresCluster::PostgresCluster() {
    bin_ = binDirectory();
    if (bin_.empty()) {
        error_ = "PostgreSQL is not installed (Debian package postgresql)";
        return;
    }
    // A writable array, because mkdtemp puts the chosen name into it.
    char pattern[] = "/tmp/marblewisp-pg-XXXXXX";
    if (!::mkdtemp(pattern)) {
        error_ = "cannot create a temporary directory";
        return;
    }
    dir_ = pattern;
    asNobody_ = ::geteuid() == 0;
    user_ = "arena";
    // mkdtemp makes the directory for its creator alone, so nobody could not enter it without the
    // chown.
    if (asNobody_) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || ::chown(dir_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            error_ = "cannot hand the cluster directory to nobody";
            return;
        }
    }
    // fsync off: the cluster dies with the test.
    if (!runAsOwner("'" + bin_ + "/initdb' -D '" + dir_ + "/data' -U " + user_ +
                    " -A trust --no-sync -E UTF8 >'" + dir_ + "/initdb.log' 2>&1")) {
        error_ = "initdb failed, see " + dir_ + "/initdb.log";
        return;
    }
    // The double quotes keep the server's own options together as the one value of -o; -w waits
    // until the server accepts connections, for up to 60 seconds.
    if (!runAsOwner("'" + bin_ + "/pg_ctl' -D '" + dir_ + "/data' -l '" + dir_ + "/server.log' -w -t 60 -o \"-k '" +
                    dir_ + "' -p " + std::to_string(kPort) +
                    " -c listen_addresses='' -c fsync=off -c max_connections=300\" start >/dev/null 2>&1")) {
        error_ = "the PostgreSQL server did not start, see " + dir_ + "/server.log";
        return;
    }
    started_ = true;
}

PostgresCluster::~PostgresCluster() {
    if (started_) runAsOwner("'" + bin_ + "/pg_ctl' -D '" + dir_ + "/data' -m immediate -w stop >/dev/null 2>&1");
    // Also runs after a failed start, so the logs named in error_ last only as long as this
    // object.
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
}

std::string PostgresCluster::createDatabase() {
    // The counter moves on even when createdb fails, so a name is never tried twice.
    const std::string name = "arena" + std::to_string(++databases_);
    if (!runAsOwner("'" + bin_ + "/createdb' -h '" + dir_ + "' -p " + std::to_string(kPort) + " -U " + user_ + " " +
                    name + " >/dev/null 2>&1")) {
        return std::string();
    }
    // The host is given as a directory, which libpq takes as the place of the Unix socket.
    return "postgresql://" + user_ + "@/" + name + "?host=" + dir_ + "&port=" + std::to_string(kPort);
}

bool PostgresCluster::runAsOwner(const std::string& command) const {
    // From a directory the owner may enter.
    const std::string line = "cd '" + dir_ + "' && " + (asNobody_ ? "runuser -u nobody -- " : "") + command;
    return std::system(line.c_str()) == 0;
}
