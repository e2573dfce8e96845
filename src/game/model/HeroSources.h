#pragma once
// What the hero model asks of the features around it: line-ups and assists, bought fates, the pet, the month cards,
// VIP, the bloody battle, and the team bonuses of a line-up. The game registers one implementation; the answers here
// are those of a game in which none of those features holds anything, which tests override.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Game.h"
#include "game/data/GameEnums.h"
#include "game/model/EffectExtraData.h"
#include "game/model/GameAttributeData.h"
#include "game/model/HeroIds.h"

namespace nf::data {
struct TreasureBonus;
}  // namespace nf::data

namespace nf::model {

class CardRole;
class CardSkyBook;
class CardStrategy;

/// A bought fate item: in force while forever or until its end time (server seconds).
struct FateItem {
    bool forever = false;
    double endTime = 0;
};

/// A book of the book store worn by a hero: the attribute type its row names and the bonus.
struct WornBook {
    int attributeType = 0;
    double attrAdd = 0;
};

/// What a line-up gives its members besides their own strength (each source's map already added by addAttr into
/// a vector of its own, so negative entries end at 0), with the powers that go with them.
struct LineupBonus {
    GameAttributeData attributes;  // tacit, formation card, biography, homestead, red packets, achievements
    GameAttributeData headFrame;
    long long teamPower = 0, packetPower = 0, hallPower = 0, digPower = 0;
};

/// Adds to a line-up's bonus what every member receives alike of the account: the biographies' map, the
/// homestead's map and the treasure achievements' map with their power. The client's line-ups and the stand-in's
/// count of a player's power both build it here.
void addAccountBonus(LineupBonus& bonus, const std::map<int, double>& biography, const std::map<int, double>& homestead,
                     const data::TreasureBonus& treasures);

/// Adds to a line-up's bonus what the formation card it wears gives the member on a grid cell (1-9): the card's
/// intensify attributes, the vector of its slot bound to that cell, and the power of that slot (cardPower).
void addCardBonus(LineupBonus& bonus, const CardStrategy& card, int cell);
/// What a worn card adds to the power of the member on a cell: its star row's power and its research power there.
long long cardPower(const CardStrategy& card, int cell);

/// The template-id list a line-up's fates and power are judged against: its cells 1..9 from position 1, its assist
/// slots from position 11, and the hero a friend lends (0: none) at position 19. The client's line-ups and the
/// stand-in's count of a player's power both build it here.
std::vector<int> linkedTemplates(const std::vector<int>& cells, const std::vector<int>& assistSlots, int friendRole);

/// The line-up types that take no hero a friend lends: the mercenary team. Every other type links it at position 19.
inline constexpr std::array kCloseFriendTypes{int(data::LineUp__MERCENARY_TEAM)};
bool isCloseFriendType(int fightType);

/// What features outside its record keep of a hero's growth: the levels of its forged points and of its guild
/// practice, and the account's qimen chart (the node lit and the breakthrough level).
struct HeroGrowth {
    std::map<int, int> forging;                    // level by point
    std::map<int, int> practice;                   // level by practice type
    std::map<int, std::pair<int, int>> meridians;  // level and breakthrough level by meridian point
    std::optional<std::pair<int, int>> qimen;
};

/// Effect maps a line-up adds to a member, in the three kinds.
struct LineupEffects {
    EffectExtraData immune, effect, beEffect;
};

/// Adds what the formation card a line-up wears gives the member on a grid cell (1-9) of effect maps: its slots'
/// and stars' rates, and its research effects where the cell is one of its bonus cells.
void addCardEffects(LineupEffects& effects, const CardStrategy& card, int cell);

class HeroSources : public Service {
public:
    /// Fight strategy types: 1 the main (PvE) line-up, 2 the bloody battle.
    static constexpr int kMainLineup = 1;
    static constexpr int kBloodyLineup = 2;

    /// The line-up of a fight type by position (element 0 is position 1); 0 for an empty position.
    virtual std::vector<HeroGmId> lineup(int /*fightType*/) const { return {}; }
    /// The assist slots of a line-up type (element 0 is slot 1); absent when the type has none.
    virtual std::optional<std::vector<HeroGmId>> assists(int /*fightType*/) const { return std::nullopt; }
    /// The template id of the hero a friend lends the main line-up, when there is one.
    virtual std::optional<int> friendRoleId() const { return std::nullopt; }
    /// Asks the line-up store to recompute a hero in a line-up; false when the hero is neither in it nor an assist.
    virtual bool freshRoleInStrategyPower(int /*fightType*/, HeroGmId /*gmId*/) { return false; }
    /// The template ids of a line-up's own heroes (for the double teams followed by the other team's), in the line-up
    /// store's order for a sort type; the hero screens list them first.
    virtual std::vector<int> lineupTemplateOrder(int /*fightType*/, std::optional<int> /*sortType*/) const {
        return {};
    }
    /// Clears a removed hero from every per-type line-up.
    virtual void removeFromLineups(HeroGmId /*gmId*/) {}
    /// The template-id list of a line-up with its assists (positions 1..9, assists from 11, the friend at 19).
    virtual std::vector<int> linkedTemplateIds(int /*fightType*/) const { return {}; }

    virtual bool inBloodyBattle() const { return false; }
    /// Announces a fate that opened (the bond toast where the game shows screens).
    virtual void showFateTitle(const std::string& title);

    /// A fate bought for a hero with an item; the fate manager's record where the game has one.
    virtual std::optional<FateItem> fateItem(int heroId, int fateId) const;
    virtual void removeFateItem(int heroId, int fateId);
    /// The template id of a hired hero (a mercenary, or the line-up type's single hire) with that instance id.
    virtual std::optional<int> hiredRoleId(HeroGmId /*gmId*/, int /*fightType*/) const { return std::nullopt; }
    /// Every assist list drops the heroes that are no longer owned (after a retirement).
    virtual void refreshAssistRoleList() {}

    /// The growth a hero built from its record alone counts besides the record (the stand-in's weighed heroes);
    /// nothing on the client, whose features give its heroes their growth themselves.
    virtual HeroGrowth heroGrowth(HeroGmId /*gmId*/) const { return {}; }

    /// Completes a sky book built from its record alone with what other records tell of it (its notes, practice and
    /// gems: the stand-in's weighed books); nothing on the client, whose sky-book list fills its books itself.
    virtual void completeBook(CardSkyBook& /*book*/) const {}

    /// The books of the book store worn by a hero; none where there is no book store.
    virtual std::vector<WornBook> wornBooks(HeroGmId /*gmId*/) const { return {}; }

    /// The team level (the player's), which the month cards' bonuses grow with; 0 without a player.
    virtual int teamLevel() const;
    /// The month cards in force: bit 1 the small card, bit 2 the big one.
    virtual int monthCardState() const { return 0; }
    /// The main hero's VIP bonus added to Force and Magic.
    virtual double vipBonus() const { return 0; }

    /// The sources that count for members of a fight type's line-up.
    virtual LineupBonus memberBonus(int /*fightType*/, const CardRole& /*hero*/) const { return {}; }
    /// The pet's team vector for a fight type (for every hero of the line-up).
    virtual GameAttributeData petBonus(int /*fightType*/) const { return {}; }
    /// The power that a fight type adds to a member's stored total (tacit, card, packets, hall, dig).
    virtual long long memberPower(int /*fightType*/, const CardRole& /*hero*/) const { return 0; }
    /// Effect maps for members (assists, packets, card) and for everyone (hall, dig) of a fight type.
    virtual LineupEffects memberEffects(int /*fightType*/, const CardRole& /*hero*/) const { return {}; }
    virtual LineupEffects teamEffects(int /*fightType*/) const { return {}; }
};

/// The registered sources, or a shared set of closed answers where the game has none.
HeroSources& heroSources();

}  // namespace nf::model
