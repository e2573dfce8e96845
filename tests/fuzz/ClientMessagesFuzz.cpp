// The client's message handlers on hostile values: a client logged in to an advanced account, in the town, is sent
// server messages over its real connection from the stand-in, each one a message the stand-in sent at the login or an
// empty one, with its values changed to extremes (the largest and smallest numbers, negative counts, split texts, a
// record copied hundreds of times, fields dropped or added). Whatever the values, the client neither crashes, trips
// a sanitizer nor hangs: a message whose handling takes longer than kHang ends the run with its name and body.
//
// An input is two bytes of message code (any code picks a message), four bytes seeding the changes (0: none) and
// the message's body as the codec reads it.
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <type_traits>

#include "Server.h"
#include "framework/net/MessageCodec.h"
#include "fuzz/FuzzTarget.h"
#include "messages/All.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace {

using namespace nf;
using Clock = std::chrono::steady_clock;

constexpr auto kHang = std::chrono::seconds(20);
constexpr std::size_t kMaxCopies = 300;

// ---- changing a decoded message ----------------------------------------------------------------------------------

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
concept Record = requires {
    T::fields([](std::string_view, auto) {});
};

class Changer {
public:
    explicit Changer(std::uint32_t seed) : rng_(seed) {}

    template <class M>
    void record(M& m) {
        M::fields([&](std::string_view, auto member) { field(m.*member); });
    }

private:
    bool oneIn(unsigned n) { return rng_() % n == 0; }
    template <class T, std::size_t N>
    const T& pick(const T (&list)[N]) {
        return list[rng_() % N];
    }

    template <class T>
    void field(std::optional<T>& f) {
        if (f && oneIn(12)) return f.reset();
        if (!f) {
            if (!oneIn(4)) return;
            f.emplace();
        }
        leaf(*f);
    }

    template <class T>
    void leaf(T& x) {
        if constexpr (std::is_same_v<T, bool>) {
            if (oneIn(3)) x = !x;
        } else if constexpr (std::is_integral_v<T>) {
            if (!oneIn(3)) return;
            if constexpr (sizeof(T) == 8) {
                static constexpr std::int64_t wide[] = {0,         1,         -1,           2,
                                                        5,         100,       INT32_MAX,    INT32_MIN,
                                                        1LL << 32, INT64_MAX, INT64_MIN,    INT64_MAX - 1,
                                                        -1000000,  86400000,  4102444800000};
                x = static_cast<T>(pick(wide));
            } else {
                static constexpr std::int32_t narrow[] = {0,
                                                          1,
                                                          -1,
                                                          2,
                                                          3,
                                                          5,
                                                          6,
                                                          9,
                                                          10,
                                                          100,
                                                          1000000,
                                                          -1000000,
                                                          INT32_MAX,
                                                          INT32_MIN,
                                                          65535,
                                                          INT32_MAX - 1,
                                                          INT32_MIN + 1};
                x = static_cast<T>(pick(narrow));
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            static constexpr double reals[] = {0, -1, 1, 1e30, -1e30, 1e-30, 2147483648.0};
            if (oneIn(3)) x = static_cast<T>(oneIn(6) ? std::numeric_limits<double>::quiet_NaN() : pick(reals));
        } else if constexpr (std::is_same_v<T, std::string>) {
            static const std::string texts[] = {"",
                                                "0",
                                                "-1",
                                                "2147483647",
                                                "-2147483648",
                                                "99999999999999999999",
                                                "1_2_3",
                                                "1_2_3|4_5_6",
                                                "1_2147483647_3|2_-1_5",
                                                "_|_,,|",
                                                "1,2,3",
                                                "3_1_-2147483648",
                                                "%s%d%n%x{}",
                                                "<font color='#ff0000'>[b]",
                                                "#num#",
                                                "a\nb\rc\td",
                                                std::string("\x01\x7f\0z", 4),
                                                std::string(400, 'W')};
            if (oneIn(3)) x = pick(texts);
        } else if constexpr (IsVector<T>::value) {
            if (oneIn(10)) return x.clear();
            if (!x.empty() && oneIn(10)) {
                const auto copy = x[rng_() % x.size()];
                x.resize(std::min(kMaxCopies, x.size() + 1 + rng_() % kMaxCopies), copy);
            }
            if (x.empty() && oneIn(3)) x.emplace_back();
            if constexpr (!std::is_same_v<T, std::vector<bool>>)
                for (auto& element : x) leaf(element);
        } else if constexpr (Record<T>) {
            record(x);
        }
    }

    std::mt19937 rng_;
};

// ---- the messages ------------------------------------------------------------------------------------------------

struct Kind {
    std::uint16_t code;
    std::string_view name;
    /// The body changed by the seed, or nothing when the codec refuses it.
    std::optional<std::string> (*change)(const net::MessageCodec&, std::string_view body, std::uint32_t seed);
};

template <class T>
std::optional<std::string> changed(const net::MessageCodec& codec, std::string_view body, std::uint32_t seed) {
    T message;
    // A body the codec refuses is the client's codec's business (the codec's own target); its values start empty.
    if (!codec.decode(net::Direction::S2C, body, message)) {
        if (seed == 0) return std::nullopt;
        message = T{};
    }
    if (seed != 0) Changer(seed).record(message);
    return codec.encode(net::Direction::S2C, message);
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = [] {
        std::vector<Kind> list;
#define NF_KIND(NAME) list.push_back({s2c::NAME::code, s2c::NAME::name, &changed<s2c::NAME>});
        NF_S2C_MESSAGES(NF_KIND)
#undef NF_KIND
        return list;
    }();
    return all;
}

const Kind& kindOf(std::uint16_t code) {
    for (const Kind& k : kinds())
        if (k.code == code) return k;
    return kinds()[code % kinds().size()];
}

// ---- the client --------------------------------------------------------------------------------------------------

}  // namespace

// The sanitizers' runtime prints a thread's stack; a build without them has none.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace {

/// Where the hanging thread stands, printed on that thread, then the end.
void showHang(int) {
    if (__sanitizer_print_stack_trace) __sanitizer_print_stack_trace();
    std::_Exit(3);
}

/// What takes longer than kHang is a hang: the watchdog names it, shows where the client's thread stands and ends the
/// process.
class Watchdog {
public:
    Watchdog() {
        const pthread_t client = pthread_self();
        std::signal(SIGUSR1, showHang);
        std::thread([this, client] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                std::lock_guard lock(mutex_);
                if (busy_ && Clock::now() - since_ > kHang) {
                    std::fprintf(stderr, "fuzz client_messages: %s handled for over %lld s\n", what_.c_str(),
                                 static_cast<long long>(kHang.count()));
                    std::fflush(stderr);
                    pthread_kill(client, SIGUSR1);
                    std::this_thread::sleep_for(std::chrono::seconds(10));
                    std::_Exit(3);
                }
            }
        }).detach();
    }
    void start(std::string what) {
        std::lock_guard lock(mutex_);
        what_ = std::move(what), since_ = Clock::now(), busy_ = true;
    }
    void stop() {
        std::lock_guard lock(mutex_);
        busy_ = false;
    }

private:
    std::mutex mutex_;
    std::string what_;
    Clock::time_point since_;
    bool busy_ = false;
};

std::string hex(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < std::min<std::size_t>(bytes.size(), 96); ++i) {
        char two[4];
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned>(static_cast<std::uint8_t>(bytes[i])));
        out += two;
    }
    return out;
}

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
    Watchdog watchdog_;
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

std::string input(std::uint16_t code, std::uint32_t seed, std::string_view body) {
    std::string s;
    s.push_back(static_cast<char>(code >> 8)), s.push_back(static_cast<char>(code & 0xff));
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((seed >> shift) & 0xff));
    s.append(body);
    return s;
}

std::vector<std::string> seeds() {
    std::vector<std::string> list;
    std::uint32_t salt = 1;
    for (const auto& [code, body] : client().seen()) {
        list.push_back(input(code, 0, body));
        list.push_back(input(code, salt++, body));
    }
    for (const Kind& k : kinds()) list.push_back(input(k.code, salt++, {}));
    return list;
}

}  // namespace

NF_FUZZ_TARGET(client_messages, seeds) {
    if (input.size() < 6) return;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(input[i])); };
    const Kind& kind = kindOf(static_cast<std::uint16_t>(byte(0) << 8 | byte(1)));
    const std::uint32_t seed = byte(2) << 24 | byte(3) << 16 | byte(4) << 8 | byte(5);
    Client& c = client();
    const auto body = kind.change(c.codecForChanges(), input.substr(6), seed);
    if (body) c.deliver(kind, *body);
}
