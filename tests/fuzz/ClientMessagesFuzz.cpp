// The client's message handlers on hostile values: a client logged in to an advanced account, in the town, is sent
// server messages over its real connection from the stand-in, each one a message the stand-in sent at the login or an
// empty one, with its values changed to extremes (the largest and smallest numbers, negative counts, split texts, a
// record copied hundreds of times, fields dropped or added). Whatever the values, the client neither crashes, trips
// a sanitizer nor hangs: a message whose handling takes longer than kHang ends the run with its name and body.
//
// An input is two bytes of message code (any code picks a message), four bytes seeding the changes (0: none) and
// the message's body as the codec reads it.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "Server.h"
#include "framework/net/MessageCodec.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/HostileMessages.h"
#include "fuzz/MessageKinds.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace {

using namespace nf;
using fuzz::hex;
using Kind = fuzz::ServerMessageKind;

constexpr auto kHang = std::chrono::seconds(20);

// ---- the client --------------------------------------------------------------------------------------------------

class Client {
public:
    Client() { start(); }

    /// The bodies the stand-in sent at the login, by code (a few of each), as seeds.
    const std::multimap<std::uint16_t, std::string>& seen() const { return seen_; }

    /// The stand-in's codec, which reads and writes what it sends.
    const net::MessageCodec& codecForChanges() { return player_->server().codec(); }

    void deliver(const Kind& kind, const std::string& body) {
        if (!session() && !relogin()) return;
        player_->takeFaults();  // what reading the input logged is not the client's
        watchdog_.start(std::string(kind.name) + " " + hex(body));
        session()->sendBody(kind.code, body);
        if (++sent_ % 1000 == 0) std::fprintf(stderr, "fuzz client_messages: %d messages sent\n", sent_);
        player_->frames(2);
        watchdog_.stop();
        // What the client logged, once a line: refusals are expected, and the list shows what they were.
        for (auto& fault : player_->takeFaults())
            if (lines_.size() < kShownLines && lines_.insert(fault.substr(0, 160)).second)
                std::fprintf(stderr, "fuzz client_messages: after %s: %s\n", std::string(kind.name).c_str(),
                             fault.substr(0, 160).c_str());
    }

private:
    void start() {
        test::JourneyOptions options;
        options.start = test::JourneyOptions::Start::Game;
        options.failTest = false;
        options.name = "fuzz/client_messages";
        options.prepare = [](server::Server& s) { test::addAdvancedCharacter(s, "fuzzer"); };
        player_ = std::make_unique<test::JourneyPlayer>(options);
        player_->server().setObserver([this](const server::Server::Traffic& t) {
            if (!t.request && seen_.count(t.code) < 3) seen_.emplace(t.code, std::string(t.body));
        });
        if (!test::enterTownAs(*player_, "fuzzer")) std::fprintf(stderr, "fuzz client_messages: no way into town\n");
        player_->server().setObserver({});
        player_->takeFaults();
    }

    server::Session* session() {
        const auto open = player_->server().loggedIn();
        return open.empty() ? nullptr : open.front();
    }

    /// The client finds its way back by itself after a drop; after a restart or a kick it is logged in again.
    bool relogin() {
        player_->waitFor([this] { return session() != nullptr; }, "a session", 300);
        if (!session()) {
            player_.reset();
            start();
        }
        player_->takeFaults();
        return session() != nullptr;
    }

    static constexpr std::size_t kShownLines = 300;
    fuzz::Watchdog watchdog_{"client_messages", kHang};
    std::unique_ptr<test::JourneyPlayer> player_;
    std::multimap<std::uint16_t, std::string> seen_;
    std::set<std::string> lines_;
    int sent_ = 0;
};

/// Made on first use and never destroyed: the process ends with the client still running, and its watchdog.
Client& client() {
    static Client* one = new Client;
    return *one;
}

std::vector<std::string> seeds() {
    std::vector<std::string> list;
    std::uint32_t salt = 1;
    for (const auto& [code, body] : client().seen()) {
        list.push_back(fuzz::messageInput(code, 0, body));
        list.push_back(fuzz::messageInput(code, salt++, body));
    }
    for (const Kind& k : fuzz::serverMessageKinds()) list.push_back(fuzz::messageInput(k.code, salt++));
    return list;
}

}  // namespace

NF_FUZZ_TARGET(client_messages, seeds) {
    const auto in = nf::fuzz::readMessageInput(input);
    if (!in) return;
    const Kind& kind = nf::fuzz::kindOf(nf::fuzz::serverMessageKinds(), in->code);
    Client& c = client();
    const auto body = kind.change(c.codecForChanges(), in->body, in->seed);
    if (body) c.deliver(kind, *body);
}
