#pragma once
// Another player's details and the heroes of one of his line-ups, fetched for the screen that asked and rebuilt as
// display-only heroes, kept until the next lookup. Every details reply goes the way of the view type of the latest
// request: the arena's challenge view ("vs"), the information popup's view ("overview") and duel ("friendsFight"),
// the leaderboards ("rank"), the championship ("zhengbasai"), the weekly race ("weekrace"), the player information
// of other servers ("serverchat", "crosszhengba"), else the line-up view. A view just opened is announced with
// lineup::OpenEnemyInfolayerEvent, so that its opener can wire the challenge button.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/common/FeatureCalls.h"
#include "game/common/Manager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/features/lineup/OtherArmyLayer.h"
#include "game/model/OtherPlayerHeroes.h"

namespace s2c {
struct OTHER_PLAYER_DETAILS;
struct PLAYER_SIMPLE_INFO;
struct ROLE_DETAILS;
}  // namespace s2c

namespace nf::model {
class CardRole;
}
namespace nf::rankings {
struct RoleHint;
}

namespace nf::arena {

class OtherPlayerManager final : public Manager, public model::OtherPlayerHeroes {
public:
    /// The line-ups a details request names: the main one, the arena's, the weekly race's, the massacre teams.
    static constexpr int kMainLineup = 0, kArenaLineup = 1, kRaceLineup = 2, kMassacreLineup = 3;
    /// The fight strategies a cross-server lookup names: the attack line-up, the ladder's.
    static constexpr int kAttackStrategy = 1, kLadderStrategy = 13;
    /// Show types of the player information: a cross-server opponent that may be challenged; the ladder's
    /// (board row, popup with line-up, other-server popup, hero detail, fetch only).
    static constexpr int kCrossOpponent = 8, kLadderRow = 10, kLadderPopup = 11, kLadderOtherServer = 12,
                         kLadderHero = 13, kLadderFetch = 14;

    static constexpr Event<lineup::OtherLineup> OPENRANKINFO{"OtherPlayerManager.openRankInfo"};
    static constexpr Event<lineup::OtherLineup> OVERVIEW{"OtherPlayerManager.overview"};
    static constexpr Event<lineup::OtherLineup> FriendFight{"OtherPlayerManager.friendsFight"};
    static constexpr Event<lineup::OtherLineup> Zhengbasai{"OtherPlayerManager.Zhengbasai"};
    static constexpr Event<lineup::OtherLineup> WeekRace{"OtherPlayerManager.WeekRace"};
    static constexpr Event<lineup::OtherLineup> CrossZhengBaOutRankSHowDetail{"CrossZhengBaOutRankSHowDetail"};
    /// A leaderboard's rows are stale; also the error service's answer to a refused hero lookup.
    static constexpr Event<> REFRESHDATAOFRANK = connection::ErrorCodeManager::REFRESHDATAOFRANK;

    OtherPlayerManager();
    void restart() override;

    /// Asks for the player's details; the reply goes the way of the view type. The arena's line-up is asked for the
    /// challenge view or when forced, the main one otherwise.
    void showOtherPlayerdetails(std::int64_t playerId, std::string viewType, bool force = false);
    void showOtherPlayerdetailsForWeekRace(std::int64_t playerId, std::string viewType);
    /// The massacre board's teams: selector 3 (the first) unless another is given.
    void showOtherPlayerdetailsForShaluRank(std::int64_t playerId, std::string viewType,
                                            std::optional<int> selector = std::nullopt);
    /// The championship's matched opponent.
    void ZhengbaMatch();
    /// Asks for the player's information; its popup opens on the answer, in the variant of the show type. With a
    /// server id the player's record with a line-up is asked from that server.
    void requestPlayerInfo(int showType, std::int64_t playerId, std::optional<int> serverId = std::nullopt);
    /// The server a player id belongs to.
    static int serverOf(std::int64_t playerId) { return static_cast<int>(playerId >> kServerShift); }

    /// Rebuilds the one hero of a hero lookup and opens its detail screen; a hint whose shown power is no longer
    /// the hero's asks the leaderboard to reload instead.
    void openXiakeRoleInfo(const s2c::ROLE_DETAILS& hero, int heroId, const rankings::RoleHint& hint);
    /// The detail screen of a rebuilt hero, under the record's name; nothing for a hero not among them.
    void openRoleInfo(const lineup::OtherLineup& record, int templateId);
    /// The detail screen of a hero of a line-up the caller shows: when any listed hero is not among the rebuilt
    /// ones, the line-up is stale and the leaderboard reloads instead.
    void openRoleInfoByName(int templateId, const std::string& playerName, const std::vector<int>& heroIds);
    /// The other-server popup on a rebuilt hero.
    void showOtherServerPlayerInfo(const lineup::OtherLineup& record, int templateId);

    /// The rebuilt hero of a template, or null.
    std::shared_ptr<model::CardRole> getRoleByid(int templateId) const override;
    /// The sky-book practice quality the record gave a rebuilt hero (the detail screen shows it).
    int biblePracticeQualityOf(int templateId) const;

    const std::optional<lineup::OtherLineup>& details() const { return details_; }
    const std::optional<std::string>& viewType() const { return type; }
    const std::optional<int>& getShowType() const { return showType_; }

    /// The heroes of the player last looked up, by template id, and in the record's order.
    std::map<int, std::shared_ptr<model::CardRole>> cardRoleDic;
    std::vector<std::shared_ptr<model::CardRole>> cardList;

private:
    static constexpr int kServerShift = 17;  // a player id carries its server above 131072

    void getAttackRoleInfoRequest(const s2c::OTHER_PLAYER_DETAILS& message);
    void showOtherPlayerInfo(const s2c::PLAYER_SIMPLE_INFO& message);
    void openArmyInfo(const s2c::OTHER_PLAYER_DETAILS& message);
    void routeDetails();
    void requestDetails(std::int64_t playerId, std::string viewType, int selector);
    /// The detail screen on a rebuilt hero, paging through the rebuilt list.
    void openDetail(const std::shared_ptr<model::CardRole>& hero, const std::string& playerName);

    std::optional<std::string> type;
    std::optional<int> showType_;
    std::optional<lineup::OtherLineup> details_;
    std::map<int, int> practiceQuality_;
};

/// Another player's details as the line-up views read them.
lineup::OtherLineup detailsRecordOf(const s2c::OTHER_PLAYER_DETAILS& message);

}  // namespace nf::arena
