#pragma once
// The homestead on the stand-in, as the other features read it.

namespace nf::server {

class Call;

namespace encounters {

/// The account's homestead level (0 before its first feeding).
int homeLevel(Call& call);

}  // namespace encounters
}  // namespace nf::server
