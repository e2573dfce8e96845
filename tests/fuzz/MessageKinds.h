#pragma once
// The message targets' tables: an entry for every message, whose function instantiates the codec's and the changer's
// templates for that message. Instantiated for every message in one unit, they took minutes and gigabytes to
// compile, so the tables are filled in shards: MessageKinds.inc is compiled once a shard (tests/CMakeLists.txt), and
// each shard registers its share of the messages at start-up, each entry with its place in the message lists. A
// table is read in that order, the order of the lists, whatever the order the shards were linked in.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nf::net {
class MessageCodec;
}
namespace nf::test {
class OtherPlayer;
}

namespace nf::fuzz {

/// A server message for the client: its body changed by a seed (0: none), or nothing when the codec refuses it.
struct ServerMessageKind {
    std::uint16_t code;
    std::string_view name;
    std::optional<std::string> (*change)(const net::MessageCodec&, std::string_view body, std::uint32_t seed);
};

/// A request for the stand-in: read from the body (an empty one when the codec refuses it), changed by the seed and
/// sent by the player.
struct RequestKind {
    std::uint16_t code;
    std::string_view name;
    void (*send)(test::OtherPlayer&, const net::MessageCodec&, std::string_view body, std::uint32_t seed);
};

/// A message read from a body and written again: throws a Fault when what it wrote does not read back the same.
struct ReadBackKind {
    void (*readBack)(const net::MessageCodec&, std::string_view body);
};

/// The entries of one kind, in the order of the message lists.
template <class Kind>
class KindTable {
public:
    /// A shard's entry, from its start-up.
    static void add(std::size_t place, Kind kind) { placed().emplace_back(place, kind); }
    /// Every shard's entries; read once start-up is over.
    static const std::vector<Kind>& all() {
        static const std::vector<Kind> list = [] {
            auto entries = placed();
            std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<Kind> kinds;
            for (const auto& entry : entries) kinds.push_back(entry.second);
            return kinds;
        }();
        return list;
    }

private:
    static std::vector<std::pair<std::size_t, Kind>>& placed() {
        static std::vector<std::pair<std::size_t, Kind>> entries;
        return entries;
    }
};

/// Every server message.
inline const std::vector<ServerMessageKind>& serverMessageKinds() { return KindTable<ServerMessageKind>::all(); }
/// Every request.
inline const std::vector<RequestKind>& requestKinds() { return KindTable<RequestKind>::all(); }
/// Every request, then every server message.
inline const std::vector<ReadBackKind>& readBackKinds() { return KindTable<ReadBackKind>::all(); }

}  // namespace nf::fuzz
