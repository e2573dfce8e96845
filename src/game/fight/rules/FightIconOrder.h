#pragma once
// The order the fight's skill icons take on the player's bar, which is the order a player's eye and thumb run along
// them; both the fight screen and a computed fight that stands for a watched one follow it.
#include <functional>
#include <optional>
#include <vector>

namespace nf::fight {

class FightRole;

/// What the skill icons need to know of a hero to order them: its quality and id, or none when the player does not
/// own the hero.
struct IconHero {
    int quality = 0;
    long long id = 0;
};
/// The player's fighters in the order their icons take: lowest quality first, at equal quality the higher hero id
/// first; a fighter the player does not own goes before the one it is compared with. The rule is no strict order,
/// so the framework array's own sort decides ties as the game always has.
std::vector<FightRole*> sortIconRoles(std::vector<FightRole*> roles,
                                      const std::function<std::optional<IconHero>(const FightRole&)>& heroOf);

}  // namespace nf::fight
