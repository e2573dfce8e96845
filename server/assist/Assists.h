#pragma once
// The assists on the stand-in, as the other features read them.
#include <vector>

namespace nf::server {

class Call;

namespace assist {

/// The templates of the account's own heroes in a line-up type's assist slots, by slot (0 for an empty one).
std::vector<int> assistTemplates(Call& call, int type);
/// The template of the hero a friend lends the account today, 0 for none.
int friendRole(Call& call);

}  // namespace assist
}  // namespace nf::server
