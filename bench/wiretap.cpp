/*
 * Sits between libpq clients and the PostgreSQL server on Unix sockets and counts round trips. One
 * thread accepts clients, and each client gets a relay that passes the server's messages on one at
 * a time, plus a helper thread that copies the requests unread. The server's replies are cut into
 * messages because the count depends on their kind. On destruction the listener is shut down
 * first, and then the threads are waited for.
 */
#include "bench/wiretap.h"

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <system_error>

#include "runtime/text.h"

namespace buydesk::bench {
namespace {

constexpr std::string_view socket_name = "/.s.PGSQL.";

std::string socket_of(const std::string& address) {
    // The connection is made so that libpq fills in the host and port the address leaves open. A
    // host of /tmp and port 5432 give /tmp/.s.PGSQL.5432.
    const std::unique_ptr<PGconn, decltype(&PQfinish)> server{PQconnectdb(address.c_str()), PQfinish};
    return concat(PQhost(server.get()), socket_name, PQport(server.get()));
}

/// A socket that is bound or connected to `path`, as `attach` does.
int open_socket(std::string_view path, int (*attach)(int, const sockaddr*, socklen_t)) {
    sockaddr_un name{.sun_family = AF_UNIX, .sun_path = {}};
    // Counts just the bytes of the name, since in a name that begins with NUL each further byte is
    // significant, padding included.
    const std::size_t length =
        offsetof(sockaddr_un, sun_path) + path.copy(name.sun_path, sizeof name.sun_path);
    const int handle = socket(AF_UNIX, SOCK_STREAM, 0);
    if (handle < 0) throw std::system_error(errno, std::generic_category(), "cannot open a socket");
    if (attach(handle, reinterpret_cast<const sockaddr*>(&name), static_cast<socklen_t>(length)) != 0) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        close(handle);
        throw std::system_error(error, std::generic_category(), "cannot tap the server's socket");
    }
    return handle;
}

bool receive(int from, char* bytes, std::size_t count) {
    // MSG_WAITALL waits for the full count, so a shorter result means that the peer has hung up or
    // failed.
    return count == 0 || recv(from, bytes, count, MSG_WAITALL) == static_cast<ssize_t>(count);
}

void forward_all(int from, int to) {
    std::array<char, 65'536> bytes{};
    for (ssize_t count = 0; (count = recv(from, bytes.data(), bytes.size(), 0)) > 0;)
        send(to, bytes.data(), static_cast<std::size_t>(count), MSG_NOSIGNAL);
    // Passes on the end of the requests while the other direction stays open for replies.
    shutdown(to, SHUT_WR);
}

/// A server's message is a letter for its kind, a length that includes its own four bytes, and the rest.
/// Empty once the server has hung up.
std::string next_message(int server) {
    std::uint32_t length = 0;
    constexpr std::size_t head = 1 + sizeof length;
    std::string message(head, '\0');
    if (!receive(server, message.data(), head)) return {};
    std::memcpy(&length, &message[1], sizeof length);
    // The length counts itself but not the letter, hence the 1. A message of length 5 takes 6
    // bytes in all, of which 5 are read already and 1 is still to come.
    message.resize(1 + ntohl(length));
    return receive(server, &message[head], message.size() - head) ? message : "";
}

}  // namespace

Wiretap::Wiretap(const std::string& server_address) : server_socket_(socket_of(server_address)) {
    // A name that begins with NUL, which libpq writes as @, needs no file.
    const std::string host = concat("buydesk-bench-", std::to_string(getpid()));
    address_ = concat(server_address, "?host=%40", host, "&port=1");
    listener_ = open_socket(concat(std::string(1, '\0'), host, socket_name, "1"), bind);
    listen(listener_, SOMAXCONN);
    acceptor_ = std::jthread{&Wiretap::accept_clients, this};
}

Wiretap::~Wiretap() {
    // Wakes the acceptor from its blocking accept; without it the join would wait for ever. The
    // handle is closed after the join, so the thread never uses a closed one.
    shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    close(listener_);
}

void Wiretap::accept_clients() {
    // Leaving this function joins each relay, so the acceptor ends once all clients have hung up.
    std::vector<std::jthread> relays;
    for (int client = 0; (client = accept(listener_, nullptr, nullptr)) >= 0;)
        relays.emplace_back(&Wiretap::relay, this, client);
}

void Wiretap::relay(int client) {
    constexpr char ready_for_query = 'Z';
    const int server = open_socket(server_socket_, connect);
    std::jthread requests{forward_all, client, server};
    for (std::string message; !(message = next_message(server)).empty();) {
        // The server sends this when it is ready for the next query, and once after login, so a
        // new connection adds one too. Counting before sending means that a client holding its
        // answer finds it already counted.
        if (message.front() == ready_for_query) ++round_trips_;
        send(client, message.data(), message.size(), MSG_NOSIGNAL);
    }
    // Unblocks the helper if it still waits for requests. It must finish before the handles are
    // closed, as their numbers could be reused by another relay.
    shutdown(client, SHUT_RDWR);
    requests.join();
    close(server);
    close(client);
}

}  // namespace buydesk::bench
