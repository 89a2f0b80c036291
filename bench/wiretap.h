#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace buydesk::bench {

/// Stands between PostgreSQL clients and a server on a local socket, and counts their round trips:
/// the server ends its answer to each with the message ReadyForQuery.
/// The clients have to disconnect before it is destroyed.
class Wiretap {
public:
    explicit Wiretap(const std::string& server_address);
    ~Wiretap();
    Wiretap(const Wiretap&) = delete;
    Wiretap& operator=(const Wiretap&) = delete;

    /// Leads to the same database through the tap.
    const std::string& address() const { return address_; }
    int round_trips() const { return round_trips_; }

private:
    void accept_clients();
    void relay(int client);

    std::string server_socket_;
    std::string address_;
    int listener_;
    std::atomic<int> round_trips_ = 0;
    std::jthread acceptor_;
};

}  // namespace buydesk::bench
