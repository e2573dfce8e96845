// The arena on the stand-in, in the least form its challenge view needs: the challenge list is the account's own
// entry, ranked below the stand-in's fixed cast of other players, then the cast; a cast member's details carry his
// line-up of five heroes. Ranks do not change, since the stand-in plays no arena fights.
#include <array>

#include "Server.h"
#include "assist/Friends.h"
#include "login/Players.h"
#include "messages/arena.h"

namespace nf::server {
namespace {

/// The cast's line-ups: the two heroes each offers, then three more, at these grid positions (from 0).
constexpr std::array<int, 5> kPlaces{4, 0, 2, 6, 8};
constexpr std::array<int, 3> kSupport{3, 11, 20};
constexpr int kUnknownPlayer = 3825;

s2c::ArenaPlayerEntry entryOf(const friends::CastFriend& f, int rank) {
    s2c::ArenaPlayerEntry entry;
    entry.playerId = f.playerId;
    entry.name = std::string(f.name);
    entry.level = f.level;
    entry.power = f.power;
    entry.rank = rank;
    entry.icon = f.icon;
    entry.challengeCount = 10 + rank * 3;
    entry.winCount = 10 - rank;
    return entry;
}

const bool playerList = Handlers::add<c2s::ARENA_GET_PLAYER_LIST>([](Call& call, const c2s::ARENA_GET_PLAYER_LIST&) {
    const auto player = players::find(call.server.db(), call.session.account);
    if (!player) return call.refuse(errors::kBadRequest);
    s2c::ARENA_PLAYER_LIST list;
    list.playerList.emplace();
    s2c::ArenaPlayerEntry own;
    own.playerId = call.session.account;
    own.name = player->name;
    own.level = player->level;  // the power is the client's to count
    own.rank = int(friends::kCast.size()) + 1;
    own.challengeCount = 0;
    own.winCount = 0;
    list.playerList->push_back(own);
    for (std::size_t i = 0; i < friends::kCast.size(); ++i)
        list.playerList->push_back(entryOf(friends::kCast[i], int(i) + 1));
    call.push(list);
});

const bool details = Handlers::add<c2s::GET_PLAYER_DETAILS>([](Call& call, const c2s::GET_PLAYER_DETAILS& r) {
    const auto* f = friends::findFriend(r.playerId.value_or(0));
    if (!f) return call.refuse(kUnknownPlayer);
    s2c::OTHER_PLAYER_DETAILS out;
    out.playerId = f->playerId;
    out.playerName = std::string(f->name);
    out.level = f->level;
    out.power = f->power;
    out.icon = f->icon;
    out.profession = f->icon;
    out.vipLevel = f->vip;
    out.warside.emplace();
    std::array<int, 5> heroes{f->offered[0], f->offered[1], kSupport[0], kSupport[1], kSupport[2]};
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        s2c::PlayerHeroDetails hero;
        hero.id = heroes[i];
        hero.level = f->level;
        hero.power = f->power / long(heroes.size());
        hero.warIndex = kPlaces[i];
        hero.starlevel = int(i % 3);
        hero.quality = 5 - int(i) / 2;
        hero.forgingQuality = i == 0 ? 3 : 0;
        out.warside->push_back(hero);
    }
    call.push(out);
});

}  // namespace
}  // namespace nf::server
