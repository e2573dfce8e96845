#pragma once
// The stand-in's HTTP side of the publisher's resource server: the server list and the notice text that the login
// screens fetch (nqo/list.txt, nqo/notice.txt), the resource updates below nqo/, and the player feedback service
// (feedback/*.do). They run on a thread of their own; the feedback keeps its submissions in a database of its own
// and reads a player's name through a connection of its own to the accounts.
#include <memory>
#include <string>
#include <thread>

namespace nf::server {

class Server;

class HttpServices {
public:
    explicit HttpServices(Server& server);
    ~HttpServices();

    /// Binds host:port (0: the system chooses) and starts serving; false when the port cannot be had.
    bool start(const std::string& host, int port);
    int port() const { return port_; }

private:
    void serveDebug(Server& server);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace nf::server
