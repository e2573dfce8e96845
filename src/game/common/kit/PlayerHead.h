#pragma once
// A player's head as friend lists, rankings, chats and records show it: the head picture on its ground, the head
// frame the player wears, the level, and a tap that opens the player's information.
//
//     auto head = kit::PlayerHead::create({.icon = kit::PlayerHead::heroHead(rank.useIcon), .frameId = frame,
//                                          .level = rank.playerLevel, .playerId = rank.playerId, .showType = 1});
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "widgets/QKWidget.h"

namespace nf::kit {

struct PlayerHeadInfo {
    /// The head picture (heroHead of the hero the player shows).
    std::string icon{};
    std::optional<int> frameId{};
    std::optional<int> level{};
    /// With a player, a tap opens the player's information in the show type's variant.
    std::optional<std::int64_t> playerId{};
    int showType = 1;
    std::optional<int> serverId{};
};

class PlayerHead {
public:
    static constexpr std::string_view kLayout = "common/PlayerHead";

    static WidgetPtr create(const PlayerHeadInfo& info);
    /// Fills a head node again (a reused cell).
    static void load(QKWidget& node, const PlayerHeadInfo& info);
    /// The head picture of a hero template; a hero without one shows the default head.
    static std::string heroHead(int heroId);
    /// The player's own head: the hero chosen as head, the frame worn and the level; no tap.
    static PlayerHeadInfo own();
    /// The player's own face as the versus screens show it beside the opponent's: the head in its frame, no level.
    static PlayerHeadInfo ownFace();
    /// A head filling a place of its own in a screen, in the place of what it held; mirrored, it faces the other side.
    static void putInto(QKWidget* place, const PlayerHeadInfo& info, bool mirrored = false);
};

}  // namespace nf::kit
