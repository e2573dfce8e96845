#pragma once
// The assists on the stand-in, as the other features read them.
#include <cstdint>
#include <vector>

#include "game/model/TacitBonus.h"

namespace nf::server {

class Call;

namespace assist {

/// The templates of the account's own heroes in a line-up type's assist slots, by slot (0 for an empty one).
std::vector<int> assistTemplates(Call& call, int type);
/// The account's own heroes in a line-up type's assist slots, by slot: their instance ids, 0 for an empty one.
std::vector<std::int64_t> assistHeroes(Call& call, int type);
/// The tacit levels of the account's six assist slots, slot 1 first.
model::TacitLevels tacitLevels(Call& call);
/// The template of the hero a friend lends the account today, 0 for none.
int friendRole(Call& call);

}  // namespace assist
}  // namespace nf::server
