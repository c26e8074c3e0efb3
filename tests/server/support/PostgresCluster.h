#pragma once

#include <string>

// A throwaway PostgreSQL cluster in a temporary directory, listening only on a Unix socket
// there. PostgreSQL refuses to run as root, so under root it runs as the user nobody.
class PostgresCluster {
public:
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool started() const { return started_; }
    const std::string& error() const { return error_; }
    // A new empty database, and its libpq address; empty on failure.
    std::string createDatabase();

private:
    // Runs a shell command as the cluster's user; true on exit status 0.
    bool runAsOwner(const std::string& command) const;

    std::string dir_;
    std::string bin_;
    std::string user_;
    bool asNobody_ = false;
    bool started_ = false;
    std::string error_;
    int databases_ = 0;
};
