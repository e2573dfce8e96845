#pragma once
// Another player's details and the heroes of one of his line-ups, fetched for the screen that asked: the arena's
// challenge view ("vs") sets the player's line-up beside the own, the line-up view ("show") shows it alone, the
// information popup's view ("overview") and duel ("friendsFight") are told by events, and the lookups of the player
// information ("serverchat", "crosszhengba") open that popup. A view just opened is announced with
// lineup::OpenEnemyInfolayerEvent, so that its opener can wire the challenge button.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"
#include "game/features/lineup/OtherArmyLayer.h"

namespace s2c {
struct OTHER_PLAYER_DETAILS;
struct PlayerHeroDetails;
struct PLAYER_SIMPLE_INFO;
}  // namespace s2c

namespace nf::model {
class CardRole;
}

namespace nf::arena {

class OtherPlayerManager final : public Manager {
public:
    /// The line-ups a details request names: the arena's, the main one.
    static constexpr int kArenaLineup = 1, kMainLineup = 0;
    /// The fight strategies a cross-server lookup names: the attack line-up, the ladder's.
    static constexpr int kAttackStrategy = 1, kLadderStrategy = 13;
    /// Show types of the player information: a cross-server opponent that may be challenged; the ladder's
    /// (board row, popup with line-up, other-server popup, hero detail, fetch only).
    static constexpr int kCrossOpponent = 8, kLadderRow = 10, kLadderPopup = 11, kLadderOtherServer = 12,
                         kLadderHero = 13, kLadderFetch = 14;

    /// Details for the information popup's view and challenge buttons.
    static constexpr Event<lineup::OtherLineup> OVERVIEW{"OtherPlayerManager.overview"};
    static constexpr Event<lineup::OtherLineup> FriendFight{"OtherPlayerManager.friendsFight"};
    static constexpr Event<lineup::OtherLineup> OPENRANKINFO{"OtherPlayerManager.openRankInfo"};
    static constexpr Event<lineup::OtherLineup> CrossZhengBaOutRankSHowDetail{"CrossZhengBaOutRankSHowDetail"};

    OtherPlayerManager();
    void restart() override;

    /// Asks for the player's details; the reply opens the view of that kind ("vs" or "show"). The arena's line-up
    /// is asked for the challenge view or when forced, the main one otherwise.
    void showOtherPlayerdetails(std::int64_t playerId, std::string viewType, bool force = false);
    /// Asks for the player's information; its popup opens on the answer, in the variant of the show type. With a
    /// server id the player's record with a line-up is asked from that server.
    void requestPlayerInfo(int showType, std::int64_t playerId, std::optional<int> serverId = std::nullopt);
    /// The server a player id belongs to.
    static int serverOf(std::int64_t playerId) { return static_cast<int>(playerId >> kServerShift); }
    /// The detail screen of a hero of the player the record names, under that player's name; nothing for a hero
    /// the last details did not bring.
    void openRoleInfo(const lineup::OtherLineup& record, int templateId);

    /// The details last received.
    const std::optional<lineup::OtherLineup>& details() const { return details_; }
    const std::optional<std::string>& viewType() const { return type; }
    const std::optional<int>& getShowType() const { return showType_; }
    /// The heroes of the details last received, rebuilt by template id.
    std::map<int, std::shared_ptr<model::CardRole>> cardRoleDic;

private:
    static constexpr int kServerShift = 17;  // a player id carries its server above 131072

    void getAttackRoleInfoRequest(const s2c::OTHER_PLAYER_DETAILS& message);
    void showOtherPlayerInfo(const s2c::PLAYER_SIMPLE_INFO& message);
    void openArmyInfo();
    /// The other-server popup on the first rebuilt hero; nothing for a player without heroes.
    void showOtherServerPlayerInfo();
    /// A hero of the details as a hero object of his template, level, stars and quality; null for a template this
    /// client does not know.
    static std::shared_ptr<model::CardRole> rebuild(const s2c::PlayerHeroDetails& hero);

    std::optional<std::string> type;
    std::optional<int> showType_;
    std::optional<lineup::OtherLineup> details_;
    /// The template of the first hero rebuilt from the last details, in the record's order.
    std::optional<int> firstHero_;
};

}  // namespace nf::arena
