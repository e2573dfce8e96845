/*
 * Turns the content's cast tables into linked records in memory and finds them again by plain
 * scans. Players are built before heroes and teams, since both are tied to them through a map from
 * row id to position. World loads the tables at the first request and keeps them, so the lookups
 * hand out pointers into that one Cast, good only while it lives unchanged.
 */
#include "world/Cast.h"

#include <algorithm>
#include <cstdlib>

#include "Server.h"
#include "common/ServerTables.h"
#include "tables/CastGuildDataColumns.h"
#include "tables/CastHeroDataColumns.h"
#include "tables/CastLineDataColumns.h"
#include "tables/CastPlayerDataColumns.h"
#include "tables/CastTeamDataColumns.h"
#include "tables/WorldServerDataColumns.h"
#include "world/PlayerIds.h"
#include "world/World.h"

namespace nf::server::world {
namespace {

/// The numbers of a "," list.
std::vector<int> numbers(const std::string& text) {
    std::vector<int> out;
    std::size_t at = 0;
    while (at < text.size()) {
        // The last piece has no comma behind it, so it ends at the text's size. Empty pieces are
        // skipped: ",5,,7" gives 5 and 7.
        const std::size_t end = std::min(text.find(',', at), text.size());
        if (end > at) out.push_back(std::atoi(text.substr(at, end - at).c_str()));
        at = end + 1;
    }
    return out;
}

}  // namespace

Cast Cast::load(const std::filesystem::path& content) {
    Cast cast;
    for (const auto& row : readRows<data::WorldServerDataColumns>(content))
        cast.servers_.push_back({row.id, row.group, row.name});
    for (const auto& row : readRows<data::CastGuildDataColumns>(content))
        cast.guilds_.push_back(
            {row.id, row.server, row.level, row.name, row.banner, row.notice, row.prosperity, row.declaration});
    // Positions rather than pointers, because players_ may move its elements as it grows.
    std::map<int, std::size_t> byRow;
    for (const auto& row : readRows<data::CastPlayerDataColumns>(content)) {
        CastPlayer p;
        p.row = row.id;
        // Row 7 of server 1001 gets 1001 × 131072 + 100007 = 131303079. Row ids have to stay below
        // 31072, or the number would run into the next server's span.
        p.playerId = playerIdOf(row.server, kCastBase + row.id);
        p.server = row.server;
        p.name = row.name;
        p.sex = row.sex, p.level = row.level, p.vip = row.vip, p.icon = row.icon, p.frame = row.frame;
        p.title = row.title;
        p.offlineMinutes = row.offline_minutes;
        p.guild = row.guild;
        p.post = static_cast<Post>(row.post);
        p.replyDelay = row.reply_delay;
        p.lends = numbers(row.lends);
        p.wishes = row.wishes;
        byRow[row.id] = cast.players_.size();
        cast.players_.push_back(std::move(p));
    }
    for (const auto& row : readRows<data::CastHeroDataColumns>(content)) {
        const auto it = byRow.find(row.player);
        if (it == byRow.end()) continue;  // the builder refuses such a row; a replaced table may still hold one
        auto& player = cast.players_[it->second];
        // Taken in table order, before the sort below: rows with cells 5 and 2 make the hero on
        // cell 5 the leading one, though the hero on cell 2 ends up first in lineUp.
        if (player.lineUp.empty()) player.leading = row.hero;
        player.lineUp.push_back(
            {row.hero, row.cell, row.level, row.star, numbers(row.equipment), row.equip_level, row.equip_star});
    }
    for (auto& p : cast.players_)
        std::stable_sort(p.lineUp.begin(), p.lineUp.end(),
                         [](const auto& a, const auto& b) { return a.cell < b.cell; });
    for (const auto& row : readRows<data::CastTeamDataColumns>(content)) {
        CastTeam team{row.id, row.name, {}};
        const auto members = numbers(row.members);
        // A member whose row is not found leaves id 0 in its place; numbers past the third are
        // ignored.
        for (std::size_t i = 0; i < team.members.size() && i < members.size(); ++i) {
            const auto it = byRow.find(members[i]);
            if (it != byRow.end()) team.members[i] = cast.players_[it->second].playerId;
        }
        cast.teams_.push_back(std::move(team));
    }
    for (const auto& row : readRows<data::CastLineDataColumns>(content))
        cast.lines_.push_back({row.id, static_cast<LineKind>(row.kind), row.text});
    return cast;
}

const WorldServer* Cast::server(int id) const {
    for (const auto& s : servers_)
        if (s.id == id) return &s;
    return nullptr;
}

const CastPlayer* Cast::player(std::int64_t playerId) const {
    // The id alone tells a real player, so the list is not scanned for one.
    if (!isCast(playerId)) return nullptr;
    for (const auto& p : players_)
        if (p.playerId == playerId) return &p;
    return nullptr;
}

const CastGuild* Cast::guild(int id) const {
    for (const auto& g : guilds_)
        if (g.id == id) return &g;
    return nullptr;
}

std::vector<const CastPlayer*> Cast::playersOf(int serverId) const {
    std::vector<const CastPlayer*> out;
    for (const auto& p : players_)
        if (p.server == serverId) out.push_back(&p);
    return out;
}

std::vector<const CastPlayer*> Cast::membersOf(int guildId) const {
    std::vector<const CastPlayer*> out;
    // Guild 0 means no guild, so asking for it gives nobody rather than the players without one.
    for (const auto& p : players_)
        if (guildId != 0 && p.guild == guildId) out.push_back(&p);
    std::stable_sort(out.begin(), out.end(), [](const CastPlayer* a, const CastPlayer* b) {
        return static_cast<int>(a->post) < static_cast<int>(b->post);
    });
    return out;
}

std::vector<const CastLine*> Cast::linesOf(LineKind kind) const {
    std::vector<const CastLine*> out;
    for (const auto& l : lines_)
        if (l.kind == kind) out.push_back(&l);
    return out;
}

const Cast& World::cast() {
    // A load that throws leaves cast_ empty, and the next call reads the tables again.
    if (!cast_) cast_ = Cast::load(server_.config().content);
    return *cast_;
}

std::int64_t World::castPower(std::int64_t playerId, const std::function<std::int64_t()>& weigh) {
    // Once a power is kept for the id, weigh is not called and its result would not matter. If
    // weigh throws, nothing is kept.
    if (const auto it = castPowers_.find(playerId); it != castPowers_.end()) return it->second;
    return castPowers_.emplace(playerId, weigh()).first->second;
}

const Cast& cast(Server& server) { return server.world().cast(); }

}  // namespace nf::server::world
