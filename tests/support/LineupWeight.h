#pragma once
// What a line-up weighs: each hero's power by the heroes' own count over its record (the main hero's chosen skill
// included), its fates judged against the line-up's templates by cell, as the fight and the hero list count them.
#include <cstddef>
#include <vector>

#include "Server.h"
#include "fight/FightCast.h"
#include "game/model/CardRole.h"
#include "game/model/HeroStrength.h"
#include "world/Battles.h"

namespace nf::test {

inline long long weighedPower(server::Server& server, const server::world::Lineup& lineup) {
    const server::fight::GameTables tables(server);
    std::vector<int> templates(9, 0);
    for (const auto& h : lineup.heroes) templates[std::size_t(h.cell)] = h.roleId;
    long long power = 0;
    for (const auto& h : lineup.heroes)
        power += model::strengthOf(h.record, server::fight::chosenOf(h.leadingSpells), templates).power;
    return power;
}

}  // namespace nf::test
