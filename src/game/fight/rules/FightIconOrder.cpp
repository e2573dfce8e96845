/*
 * Puts a list of fighters into the order of their heroes by copying it into the framework array,
 * sorting there and copying it back.
 */
#include "game/fight/rules/FightIconOrder.h"

#include "framework/core/QKArray.h"

namespace nf::fight {

std::vector<FightRole*> sortIconRoles(std::vector<FightRole*> roles,
                                      const std::function<std::optional<IconHero>(const FightRole&)>& heroOf) {
    QKArray<FightRole*> list;
    for (FightRole* role : roles) list.pushBack(role);
    list.sort([&heroOf](FightRole* const& a, FightRole* const& b) {
        const auto ha = heroOf(*a), hb = heroOf(*b);
        // Answered before the fields are read, since an absent hero has neither quality nor id.
        if (!ha || !hb) return true;
        if (ha->quality != hb->quality) return ha->quality < hb->quality;
        return ha->id > hb->id;
    });
    std::vector<FightRole*> sorted;
    for (FightRole* role : list) sorted.push_back(role);
    return sorted;
}

}  // namespace nf::fight
