// Another player's details on the stand-in, for any player of the world, real or cast: the header from the player's
// card and the heroes of his line-up (world::lineupOf), each with the attributes the fight gives it, its equipment
// and the power the card shows shared out by level and quality. The championship's match draws a cast opponent.
#include <algorithm>

#include "Server.h"
#include "arena/HeroPowers.h"
#include "arena/PlayerDetails.h"
#include "arena/Praises.h"
#include "common/ServerTables.h"
#include "mercenaries/Employ.h"
#include "messages/arena.h"
#include "messages/fight.h"
#include "tables/ItemDataColumns.h"
#include "tables/RoleDataColumns.h"
#include "tournaments/Ladder.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/Rankings.h"
#include "world/SharedState.h"

namespace nf::server {
namespace {

constexpr int kPlayerDetailsUnknownPlayer = 3825;

std::string playerDetailsTextOf(const std::optional<std::vector<s2c::FightAttrRecord>>& attrs) {
    std::string text;
    for (const auto& a : attrs.value_or(std::vector<s2c::FightAttrRecord>{})) {
        if (!text.empty()) text += '|';
        text += std::to_string(a.id.value_or(0)) + '_' + std::to_string(static_cast<long long>(a.value.value_or(0)));
    }
    return text;
}

/// The heroes of a line-up as the details carry them; the card's power is shared out by level and quality.
std::vector<s2c::PlayerHeroDetails> playerDetailsHeroesOf(Server& server, const world::Lineup& lineup,
                                                          long long power) {
    const auto roles = readTable<data::RoleDataColumns>(server.config().content);
    const auto items = readTable<data::ItemDataColumns>(server.config().content);
    const auto qualityOf = [&](int hero) {
        const auto it = roles.find(hero);
        return it == roles.end() ? 1 : it->second.quality;
    };
    const auto fighters = world::fightersOf(server, lineup, true);
    const auto* castPlayer = world::cast(server).player(lineup.playerId);
    const auto strengthOf = [&](int hero) -> std::pair<int, int> {  // the pieces' level and star
        if (castPlayer)
            for (const auto& c : castPlayer->lineUp)
                if (c.hero == hero) return {c.equipLevel, c.equipStar};
        return {1, 0};
    };
    long long weight = 0;
    for (const auto& h : lineup.heroes) weight += h.level * qualityOf(h.roleId);
    std::vector<s2c::PlayerHeroDetails> out;
    for (const auto& h : lineup.heroes) {
        s2c::PlayerHeroDetails hero;
        hero.id = h.roleId;
        hero.level = h.level;
        hero.power = (weight > 0 ? power * h.level * qualityOf(h.roleId) / weight : 0) +
                     heroes::heroPowerRaise(server.db(), lineup.playerId, h.roleId);
        hero.warIndex = h.cell;
        hero.starlevel = h.star;
        hero.quality = qualityOf(h.roleId);
        hero.forgingQuality = 0;
        hero.curexp = 0;
        hero.martialLevel = 1;
        hero.equipHide = false;
        const auto fighter = std::find_if(fighters.begin(), fighters.end(),
                                          [&](const auto& f) { return f.roleId.value_or(0) == h.roleId; });
        if (fighter != fighters.end()) {
            hero.attributes = playerDetailsTextOf(fighter->attr);
            hero.effectActive = fighter->effectActive;
            hero.effectPassive = fighter->effectPassive;
        }
        hero.equipment.emplace();
        const auto [equipLevel, equipStar] = strengthOf(h.roleId);
        for (const int goods : h.equipment) {
            s2c::DetailsEquipRecord piece;
            piece.id = goods;
            piece.level = std::max(1, equipLevel);
            const auto item = items.find(goods);
            piece.quality = item == items.end() ? 1 : item->second.quality;
            piece.star = equipStar;
            hero.equipment->push_back(piece);
        }
        out.push_back(std::move(hero));
    }
    return out;
}

}  // namespace

PlayerBadges playerBadges(Server& server, std::int64_t playerId) {
    const int place = world::rankingPage(server, world::kPowerBoard, 0, 0, playerId).myPlace;
    return {place <= kStarHeroPlaces ? place : 0, ladder::gradeOf(server, playerId)};
}

namespace {

std::optional<s2c::OTHER_PLAYER_DETAILS> detailsOf(Server& server, std::int64_t playerId) {
    const auto card = world::card(server, playerId);
    const auto lineup = world::lineupOf(server, playerId);
    if (!card || !lineup) return std::nullopt;
    s2c::OTHER_PLAYER_DETAILS out;
    out.playerId = card->playerId;
    out.playerName = card->name;
    out.level = card->level;
    out.power = card->power;
    out.icon = card->icon;
    out.profession = lineup->heroes.empty() ? card->icon : lineup->heroes.front().roleId;
    out.vipLevel = card->vip;
    out.headPicFrame = card->frame;
    const auto badges = playerBadges(server, playerId);
    out.starHeroRanking = badges.starHeroRanking;
    out.ladderGrade = badges.ladderGrade;
    out.warside = playerDetailsHeroesOf(server, *lineup, card->power);
    return out;
}

// Every selector (main, arena, race, massacre teams) shows the one line-up the world keeps of a player.
const bool playerDetailsAsked =
    Handlers::add<c2s::GET_PLAYER_DETAILS>([](Call& call, const c2s::GET_PLAYER_DETAILS& r) {
        const auto out = detailsOf(call.server, r.playerId.value_or(0));
        if (!out) return call.refuse(kPlayerDetailsUnknownPlayer);
        call.push(*out);
    });

// The lookups of a player of another server (a duel's opponent, a ladder row, a head of a cross-server screen) are
// answered the same way: the world keeps one line-up of every player, whatever the strategy asked for.
template <typename Request>
bool answerCross() {
    return Handlers::add<Request>([](Call& call, const Request& r) {
        const auto out = detailsOf(call.server, r.playerId.value_or(0));
        if (!out) return call.refuse(kPlayerDetailsUnknownPlayer);
        call.push(*out);
    });
}
const bool crossDuel = answerCross<c2s::GAIN_CROSS_PLAYER_DEF_REQUEST>();
const bool crossLineup = answerCross<c2s::GAIN_CROSS_PLAYER_BY_ASSISTANT_TYPE>();
const bool crossOther = answerCross<c2s::GAIN_CROSS_OTHER_INFO>();

s2c::ROLE_DETAILS roleDetailsOf(const s2c::PlayerHeroDetails& hero) {
    s2c::ROLE_DETAILS reply;
    reply.id = hero.id;
    reply.level = hero.level;
    reply.power = hero.power;
    reply.warIndex = hero.warIndex;
    reply.starlevel = hero.starlevel;
    reply.quality = hero.quality;
    reply.curexp = hero.curexp;
    reply.martialLevel = hero.martialLevel;
    reply.equipHide = hero.equipHide;
    reply.attributes = hero.attributes;
    reply.equipment = hero.equipment;
    reply.effectActive = hero.effectActive;
    reply.effectPassive = hero.effectPassive;
    return reply;
}

// One hero of a player by its instance id: a hero the player offers for hire as his offer weighs him (the power his
// card showed), any other by his template id, which is how the stand-in numbers a line-up's heroes.
const bool role = Handlers::add<c2s::GET_OTHER_ROLE_DETAILS>([](Call& call, const c2s::GET_OTHER_ROLE_DETAILS& r) {
    const auto out = detailsOf(call.server, r.playerId.value_or(0));
    if (!out) return call.refuse(kPlayerDetailsUnknownPlayer);
    const std::int64_t asked = r.instanceId.value_or(0);
    if (auto offered = employ::offeredHero(call, r.playerId.value_or(0), asked)) {
        const world::Lineup alone{*out->playerId, out->playerName.value_or(""), 0, 0, {*offered}};
        auto reply = roleDetailsOf(playerDetailsHeroesOf(call.server, alone, 0).front());
        reply.power = offered->strength ? offered->strength->power : 0;
        return call.push(reply);
    }
    for (const auto& hero : out->warside.value_or(std::vector<s2c::PlayerHeroDetails>{}))
        if (hero.id.value_or(0) == asked) return call.push(roleDetailsOf(hero));
    call.refuse(kPlayerDetailsUnknownPlayer);
});

// The hero board of the leaderboards: the best hero of each player of the asker's server group (real and cast), by
// that hero's power; the own best hero, its place and the last listed power.
const bool heroBoard = world::answerRanking(4, [](Call& call, const c2s::QUERY_RANKING_BASE_INFO& r) {
    struct Best {
        std::int64_t player = 0;
        s2c::PlayerHeroDetails hero;
    };
    const auto bestOf = [&](std::int64_t player) -> std::optional<Best> {
        const auto details = detailsOf(call.server, player);
        if (!details || !details->warside || details->warside->empty()) return std::nullopt;
        const auto& heroes = *details->warside;
        const auto best = std::max_element(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) {
            return a.power.value_or(0) < b.power.value_or(0);
        });
        return Best{player, *best};
    };
    const auto own = world::card(call.server, call.session.account);
    std::vector<Best> all;
    for (const auto& p : world::cast(call.server).players())
        if (own && world::groupOf(p.server) == world::groupOf(own->server))
            if (auto best = bestOf(p.playerId)) all.push_back(std::move(*best));
    const auto mine = bestOf(call.session.account);
    if (mine) all.push_back(*mine);
    std::stable_sort(all.begin(), all.end(),
                     [](const Best& a, const Best& b) { return a.hero.power.value_or(0) > b.hero.power.value_or(0); });
    const int start = std::max(0, r.start.value_or(0));
    const int count = std::clamp(r.count.value_or(10), 0, world::kMostRows);
    s2c::RANKING_LIST_XIA_KE reply;
    for (int i = start; i < int(all.size()) && i < start + count; ++i) {
        const Best& b = all[std::size_t(i)];
        const auto player = world::card(call.server, b.player);
        s2c::RankHeroRecord row;
        row.playerId = b.player;
        row.name = player ? player->name : "";
        row.ranking = i + 1;
        row.value = b.hero.power;
        row.roleId = b.hero.id;
        row.roleLevel = b.hero.level;
        row.quality = b.hero.quality;
        row.instanceId = b.hero.id;  // the stand-in numbers another player's heroes by their template
        row.profession = player ? player->icon : 0;
        row.headPicFrame = player ? player->frame : 0;
        row.goodNum = praises::receivedBy(call.server.db(), b.player);
        if (!reply.rankInfo) reply.rankInfo.emplace();
        reply.rankInfo->push_back(std::move(row));
    }
    reply.myRanking = 0;
    for (int i = 0; i < int(all.size()) && i < world::kMostRows; ++i)
        if (all[std::size_t(i)].player == call.session.account) reply.myRanking = i + 1;
    reply.myBestValue = mine ? mine->hero.power.value_or(0) : 0;
    reply.topRoleId = mine ? mine->hero.id.value_or(0) : 0;
    reply.lastValue = reply.rankInfo ? reply.rankInfo->back().value.value_or(0) : 0;
    reply.praiseCount = praises::receivedBy(call.server.db(), call.session.account);
    call.push(reply);
});

}  // namespace

std::optional<s2c::OTHER_PLAYER_DETAILS> playerDetails(Server& server, std::int64_t playerId) {
    return detailsOf(server, playerId);
}

namespace heroes {

constexpr const char* kRaises =
    "CREATE TABLE IF NOT EXISTS hero_power_raises (player INTEGER, hero INTEGER, amount INTEGER NOT NULL, "
    "PRIMARY KEY (player, hero))";

void raiseHeroPower(Server& server, std::int64_t playerId, int hero, std::int64_t by) {
    server.db().exec(kRaises);
    server.db().exec(
        "INSERT INTO hero_power_raises (player, hero, amount) VALUES (?, ?, ?) "
        "ON CONFLICT (player, hero) DO UPDATE SET amount = amount + excluded.amount",
        {playerId, std::int64_t(hero), by});
}

std::int64_t heroPowerRaise(Database& db, std::int64_t playerId, int hero) {
    db.exec(kRaises);
    return db
        .scalar("SELECT amount FROM hero_power_raises WHERE player = ? AND hero = ?", {playerId, std::int64_t(hero)})
        .value_or(0);
}

}  // namespace heroes
}  // namespace nf::server
