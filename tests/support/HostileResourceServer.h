#pragma once
// A resource server that answers as an attacker, or a broken network, would: whatever body it is given for a name,
// or a stream of bytes far longer than the answer should be. It listens on loopback only, remembers the names asked
// for and counts the bytes it sent, so that a test sees what a client fetched and where it stopped.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nf::test {

class HostileResourceServer {
public:
    HostileResourceServer();
    ~HostileResourceServer();
    HostileResourceServer(const HostileResourceServer&) = delete;
    HostileResourceServer& operator=(const HostileResourceServer&) = delete;

    /// The address of its resources folder, "http://127.0.0.1:PORT/nqo/".
    std::string root() const;
    /// Answers nqo/<name> with the body. Names are below nqo/; one asked for elsewhere is its whole path.
    void answer(const std::string& name, std::string body);
    /// Answers nqo/<name> with the prefix and then filler bytes, without a stated length, until `total` bytes went
    /// out or the client hung up.
    void stream(const std::string& name, std::string prefix, std::uint64_t total);
    /// Any other name is answered with this body (404 without one).
    void answerAnyOther(std::string body);

    std::uint64_t bytesSent(const std::string& name) const;
    std::vector<std::string> asked() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nf::test
