/*
 * A small HTTP server whose single thread accepts, reads and answers one connection at a time.
 * Each complete request is recorded in received_; it is then answered at once or its socket is
 * parked in held_ for the test to answer later. mutex_ guards both lists and the stop flag, and
 * changed_ wakes tests that wait for a number of requests.
 */
#include "support/LoopbackStub.h"

#include <strings.h>
#include <cerrno>
#include <cstdlib>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Bounds how long the destructor waits for an idle thread, which looks at stopping_ between polls.
constexpr int kPollMilliseconds = 20;
// Without a limit, a client that connects and sends nothing would block the only thread for good.
constexpr int kReadTimeoutSeconds = 5;

std::string statusText(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

void sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; SIGPIPE would end the
        // whole test process. send() may take only part of the bytes, hence the loop.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

LoopbackStub::LoopbackStub(Mode mode, std::function<Reply(const Exchange&)> responder)
    : mode_(mode), responder_(std::move(responder)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname() then reads back.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 64) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listenFd_);
        // No thread is started and port_ stays 0, so listening() reports the failure.
        listenFd_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

LoopbackStub::~LoopbackStub() {
    {
        // The lock is released before the join, because serve() needs it to see the flag.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    if (thread_.joinable()) thread_.join();
    for (Connection& c : held_)
        if (c.fd >= 0) ::close(c.fd);
    if (listenFd_ >= 0) ::close(listenFd_);
}

std::string LoopbackStub::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<LoopbackStub::Exchange> LoopbackStub::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

bool LoopbackStub::waitForRequests(std::size_t count, std::chrono::milliseconds deadline) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, deadline, [this, count] { return received_.size() >= count; });
}

bool LoopbackStub::answerHeld(std::size_t index, const Reply& reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    // In Hold mode received_ and held_ grow together, so an index into one fits the other.
    if (index >= held_.size() || held_[index].answered) return false;
    writeReply(held_[index].fd, reply);
    ::close(held_[index].fd);
    // Keeps the destructor from closing a descriptor number that may be in use again.
    held_[index].fd = -1;
    held_[index].answered = true;
    return true;
}

void LoopbackStub::serve() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
        }
        pollfd waiting{listenFd_, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMilliseconds) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // The limit applies to each recv(), not to the request as a whole.
        timeval timeout{kReadTimeoutSeconds, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        Exchange exchange;
        const bool complete = readRequest(fd, &exchange);
        // Taken only after the request is read, so a slow client does not block tests that call
        // received().
        std::lock_guard<std::mutex> lock(mutex_);
        if (!complete) {
            ::close(fd);
            continue;
        }
        received_.push_back(exchange);
        if (mode_ == Mode::Hold) {
            held_.push_back(Connection{fd, false});
        } else {
            // The responder runs with mutex_ held, so it must not call received() or
            // waitForRequests(), which would lock it again.
            writeReply(fd, responder_ ? responder_(exchange) : Reply{});
            ::close(fd);
        }
        // The request is already held or answered here, so a test woken in Hold mode can call
        // answerHeld() for it straight away.
        changed_.notify_all();
    }
}

bool LoopbackStub::readRequest(int fd, Exchange* exchange) {
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    // The whole text is searched again after each read, as the blank line may be split between
    // two.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.append(buffer, static_cast<size_t>(n));
    }
    const std::string head = data.substr(0, headerEnd);
    const size_t firstSpace = head.find(' ');
    // For "POST /a HTTP/1.1" the spaces are at 4 and 7, so the target is the 2 characters from 5.
    // With no space at all, npos + 1 wraps to 0, this search fails too and the request is refused.
    const size_t secondSpace = head.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos) return false;
    exchange->method = head.substr(0, firstSpace);
    exchange->target = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);

    size_t contentLength = 0;
    for (size_t at = head.find("\r\n"); at != std::string::npos; at = head.find("\r\n", at + 2)) {
        static const char kName[] = "Content-Length:";
        // Header names ignore case. The - 1 leaves out the terminating zero, so 15 characters are
        // compared.
        if (strncasecmp(head.c_str() + at + 2, kName, sizeof kName - 1) == 0)
            contentLength = std::strtoul(head.c_str() + at + 2 + sizeof kName - 1, nullptr, 10);
    }
    // The reads above may have brought in part of the body, which starts after the 4 bytes of the
    // blank line.
    std::string body = data.substr(headerEnd + 4);
    while (body.size() < contentLength) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        body.append(buffer, static_cast<size_t>(n));
    }
    exchange->body = body;
    return true;
}

void LoopbackStub::writeReply(int fd, const Reply& reply) {
    // With a 5-byte body and a declaredLength of 10, the client is promised 5 bytes that never
    // come before the connection closes; the default of -1 announces 5.
    const size_t declared =
        reply.declaredLength < 0 ? reply.body.size() : static_cast<size_t>(reply.declaredLength);
    std::string bytes = "HTTP/1.1 " + std::to_string(reply.status) + " " + statusText(reply.status) +
                        "\r\nContent-Length: " + std::to_string(declared) + "\r\nConnection: close\r\n\r\n" +
                        reply.body;
    sendAll(fd, bytes);
}
