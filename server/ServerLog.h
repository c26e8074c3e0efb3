#pragma once

// One line per event on stderr, with a UTC timestamp. Callers pass no secrets: no bodies,
// passwords, uuids or keys ever reach these lines.
class ServerLog {
public:
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Tests silence the expected noise of their failure cases.
    static void setQuiet(bool quiet);
};
