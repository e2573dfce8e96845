#pragma once
// What the message targets share: a changer that sets a decoded message's values to extremes (the largest and
// smallest numbers, negative counts, split texts, a record copied hundreds of times, fields dropped or added), a
// watchdog that ends the run when one input takes longer than a limit, and the input's bytes in hex.
#include <pthread.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

// The sanitizers' runtime prints a thread's stack; a build without them has none.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace nf::fuzz {

using Clock = std::chrono::steady_clock;

// ---- changing a decoded message ------------------------------------------------------------------------------------

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
concept Record = requires {
    T::fields([](std::string_view, auto) {});
};

/// A record copied over again is held to this many.
inline constexpr std::size_t kMaxCopies = 300;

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

// ---- the inputs ---------------------------------------------------------------------------------------------------

/// An input of a message target: two bytes of message code, four bytes seeding the changes (0: none), and the
/// message's body as the codec reads it.
struct MessageInput {
    std::uint16_t code = 0;
    std::uint32_t seed = 0;
    std::string_view body;
};

inline std::optional<MessageInput> readMessageInput(std::string_view input) {
    if (input.size() < 6) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(input[i])); };
    return MessageInput{static_cast<std::uint16_t>(byte(0) << 8 | byte(1)),
                        byte(2) << 24 | byte(3) << 16 | byte(4) << 8 | byte(5), input.substr(6)};
}

inline std::string messageInput(std::uint16_t code, std::uint32_t seed, std::string_view body = {}) {
    std::string s;
    s.push_back(static_cast<char>(code >> 8)), s.push_back(static_cast<char>(code & 0xff));
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((seed >> shift) & 0xff));
    s.append(body);
    return s;
}

/// The kind of a code; any other code picks one all the same.
template <class Kind>
const Kind& kindOf(const std::vector<Kind>& kinds, std::uint16_t code) {
    for (const Kind& k : kinds)
        if (k.code == code) return k;
    return kinds[code % kinds.size()];
}

// ---- hangs ----------------------------------------------------------------------------------------------------------

/// Where the hanging thread stands, printed on that thread, then the end.
inline void showHang(int) {
    if (__sanitizer_print_stack_trace) __sanitizer_print_stack_trace();
    std::_Exit(3);
}

/// What takes longer than its limit is a hang: the watchdog names the target and the input, shows where the target's
/// thread stands and ends the process. Made on the thread that runs the target.
class Watchdog {
public:
    Watchdog(std::string target, std::chrono::seconds limit) : target_(std::move(target)), limit_(limit) {
        const pthread_t client = pthread_self();
        std::signal(SIGUSR1, showHang);
        std::thread([this, client] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                std::lock_guard lock(mutex_);
                if (busy_ && Clock::now() - since_ > limit_) {
                    std::fprintf(stderr, "fuzz %s: %s handled for over %lld s\n", target_.c_str(), what_.c_str(),
                                 static_cast<long long>(limit_.count()));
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
    const std::string target_;
    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::string what_;
    Clock::time_point since_;
    bool busy_ = false;
};

/// The first 96 bytes in hex.
inline std::string hex(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < std::min<std::size_t>(bytes.size(), 96); ++i) {
        char two[4];
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned>(static_cast<std::uint8_t>(bytes[i])));
        out += two;
    }
    return out;
}

}  // namespace nf::fuzz
