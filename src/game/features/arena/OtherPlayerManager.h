#pragma once
// Another player's details and the heroes of one of his line-ups, fetched for the screen that asked: the arena's
// challenge view ("vs") sets the player's line-up beside the own, the line-up view ("show") shows it alone. A view
// just opened is announced with lineup::OpenEnemyInfolayerEvent, so that its opener can wire the challenge button.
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
}  // namespace s2c

namespace nf::model {
class CardRole;
}

namespace nf::arena {

class OtherPlayerManager final : public Manager {
public:
    /// The line-ups a details request names: the arena's, the main one.
    static constexpr int kArenaLineup = 1, kMainLineup = 0;

    OtherPlayerManager();
    void restart() override;

    /// Asks for the player's details; the reply opens the view of that kind ("vs" or "show"). The arena's line-up
    /// is asked for the challenge view or when forced, the main one otherwise.
    void showOtherPlayerdetails(std::int64_t playerId, std::string viewType, bool force = false);
    /// Asks for the player's information; its popup opens on the answer, in the variant of the show type.
    void requestPlayerInfo(int /*showType*/, std::int64_t /*playerId*/, std::optional<int> /*serverId*/) {
        notBuiltOpener("player information");
    }
    /// The detail screen of a hero of the player the record names, under that player's name; nothing for a hero
    /// the last details did not bring.
    void openRoleInfo(const lineup::OtherLineup& record, int templateId);

    /// The details last received.
    const std::optional<lineup::OtherLineup>& details() const { return details_; }
    const std::optional<std::string>& viewType() const { return type; }
    /// The heroes of the details last received, rebuilt by template id.
    std::map<int, std::shared_ptr<model::CardRole>> cardRoleDic;

private:
    void getAttackRoleInfoRequest(const s2c::OTHER_PLAYER_DETAILS& message);
    void openArmyInfo();
    /// A hero of the details as a hero object of his template, level, stars and quality; null for a template this
    /// client does not know.
    static std::shared_ptr<model::CardRole> rebuild(const s2c::PlayerHeroDetails& hero);

    std::optional<std::string> type;
    std::optional<lineup::OtherLineup> details_;
};

}  // namespace nf::arena
