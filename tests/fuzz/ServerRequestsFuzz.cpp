// The stand-in's request handlers on hostile values: a player logged in to an advanced account sends requests over
// a real connection, each an empty request or one read from the input, its values changed to extremes (see
// HostileMessages.h). Whatever the values, the stand-in neither crashes, trips a sanitizer nor hangs, and what it
// keeps stays sound: no counter or bag count below zero, and every player and guild name it took printable UTF-8.
//
// An input is two bytes of request code (any code picks a request), four bytes seeding the changes (0: none) and the
// request's body as the codec reads it.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Server.h"
#include "framework/net/MessageCodec.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/HostileMessages.h"
#include "fuzz/MessageKinds.h"
#include "login/Players.h"
#include "messages/guild.h"
#include "messages/login.h"
#include "messages/tournaments.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/OtherPlayer.h"
#include "support/StandIn.h"
#include "world/Pushes.h"

namespace {

using namespace nf;

constexpr auto kHang = std::chrono::seconds(20);
/// A connection keeps every message it receives: a fresh one after this many requests.
constexpr int kRequestsPerConnection = 300;

class Stand;

using Kind = fuzz::RequestKind;

/// Every request but those that switch the connection's keys (the logins): the player's own client would not
/// follow, and the connection would speak noise from then on.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = [] {
        std::vector<Kind> list;
        for (const Kind& kind : fuzz::requestKinds()) {
            const auto* handler = server::Handlers::find(kind.code);
            if (!handler || !handler->options.switchesKeys) list.push_back(kind);
        }
        return list;
    }();
    return all;
}

/// Printable UTF-8: whole, shortest sequences of scalar values, no control characters.
bool printable(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const int n = lead < 0x80             ? 1
                      : (lead & 0xE0) == 0xC0 ? 2
                      : (lead & 0xF0) == 0xE0 ? 3
                      : (lead & 0xF8) == 0xF0 ? 4
                                              : 0;
        if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) return false;
        char32_t c = n == 1 ? lead : lead & (0x7F >> n);
        for (int k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) return false;
            c = c << 6 | (b & 0x3F);
        }
        constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kShortest[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

/// The stand-in on the journeys' clock, with the advanced account and its connection.
class Stand {
public:
    Stand() {
        if (!server_.start()) std::fprintf(stderr, "fuzz server_requests: the stand-in did not start\n");
        test::addAdvancedCharacter(server_, "fuzzer");
        server_.setObserver([this](const server::Server::Traffic& t) {
            if (t.request) handled_ = true;
        });
        connect();
    }

    void deliver(const Kind& kind, std::string_view body, std::uint32_t seed) {
        send(kind.name, body, [&](test::OtherPlayer& p) { kind.send(p, server_.codec(), body, seed); });
    }

    /// A request that carries a typed name, with ingots enough for whatever the name costs.
    template <class T>
    void deliverName(const T& request, std::string_view name) {
        if (player_)
            server_.db().exec("UPDATE resources SET amount = 1000000 WHERE account = ? AND kind = ?",
                              {player_->playerId(), std::int64_t{server::players::kSycee}});
        send(T::name, name, [&](test::OtherPlayer& p) { p.send(request); });
    }

private:
    void send(std::string_view what, std::string_view body, const std::function<void(test::OtherPlayer&)>& send) {
        if (++sent_ % kRequestsPerConnection == 0 || !player_ || !server::world::online(server_, player_->playerId()))
            connect();
        if (!player_) return;
        watchdog_.start(std::string(what) + " " + fuzz::hex(body));
        handled_ = false;
        send(*player_);
        // The request is handled within the poll that reads it; the next poll sends what it left. A request the
        // stand-in never reads (its connection ended) leaves the next one a fresh connection.
        const auto until = fuzz::Clock::now() + std::chrono::seconds(5);
        while (!handled_ && fuzz::Clock::now() < until) poll();
        poll();
        watchdog_.stop();
        if (!handled_) player_.reset();
        clock_ += 37;
        check(what);
    }

    void poll() {
        server_.poll();
        if (player_) player_->poll();
    }

    void connect() {
        player_.reset();
        auto next = std::make_unique<test::OtherPlayer>(server_, "fuzzer");
        if (next->logIn())
            player_ = std::move(next);
        else
            std::fprintf(stderr, "fuzz server_requests: the player could not log in again\n");
    }

    void check(std::string_view what) {
        auto& db = server_.db();
        const auto below = [&](const char* table, const char* column) {
            const auto rows = db.scalar(std::string("SELECT count(*) FROM ") + table + " WHERE " + column + " < 0");
            if (rows.value_or(0) != 0)
                throw fuzz::Fault{"after " + std::string(what) + ": " + table + "." + column + " below zero"};
        };
        below("resources", "amount");
        below("counters", "value");
        below("bag_items", "num");
        for (const std::string table : {"players", "guilds", "contest_teams"}) {
            if (db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {table}) == 0)
                continue;  // made by the first request of its feature
            for (const auto& row : db.query("SELECT name FROM " + table))
                if (const auto name = server::asText(row.at(0)); !printable(name))
                    throw fuzz::Fault{"after " + std::string(what) +
                                      ": a name taken that is not printable: " + fuzz::hex(name)};
        }
    }

    test::TempDir dir_;
    double clock_ = test::JourneyPlayer::kServerEpoch;
    server::Server server_{test::standInConfig(dir_.path(), [this] { return clock_; })};
    std::unique_ptr<test::OtherPlayer> player_;
    fuzz::Watchdog watchdog_{"the stand-in", kHang};
    bool handled_ = false;
    int sent_ = 0;
};

/// Made on first use and never destroyed: the process ends with the stand-in still running, and its watchdog.
Stand& stand() {
    static Stand* one = new Stand;
    return *one;
}

std::vector<std::string> seeds() {
    stand();  // the stand-in and the login before the target's time begins
    std::vector<std::string> list;
    std::uint32_t salt = 1;
    for (const Kind& k : kinds()) list.push_back(fuzz::messageInput(k.code, salt++));
    return list;
}

}  // namespace

NF_FUZZ_TARGET(server_requests, seeds) {
    if (const auto in = nf::fuzz::readMessageInput(input))
        stand().deliver(nf::fuzz::kindOf(kinds(), in->code), in->body, in->seed);
}

namespace {

std::vector<std::string> nameSeeds() {
    stand();
    std::vector<std::string> list;
    for (const char* name : {"林清风", "听雪楼", "GM", "a\nb", "\x01\x7f", "<b>&amp;", "\xed\xa0\x80",
                             "\xf0\x9f\x8c\x80", "\xc0\xaf", "一二三四五六七八九十十一", "a,b"})
        for (char pick = 0; pick < 4; ++pick) list.push_back(std::string(1, pick) + name);
    return list;
}

}  // namespace

// What a player types as a name: the first byte picks the request that takes it (his own, a guild founded or
// renamed, a tournament team), the rest is the name. Whatever the bytes, a name the stand-in keeps is printable.
NF_FUZZ_TARGET(server_names, nameSeeds) {
    if (input.empty()) return;
    const std::string name(input.substr(1));
    switch (static_cast<unsigned char>(input[0]) % 4) {
        case 0:
            return stand().deliverName(c2s::UPDATE_PLAYER_NAME{name}, name);
        case 1:
            return stand().deliverName(c2s::CREATE_GUILD{name, "1_1_1_1"}, name);
        case 2:
            return stand().deliverName(c2s::UPDATE_GUILD_NAME{name}, name);
        default:
            return stand().deliverName(c2s::CONTEST_TEAM_REQUEST{1, name}, name);
    }
}
