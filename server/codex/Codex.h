#pragma once
// The codex on the stand-in, as the other features read it.
#include <map>

namespace nf::server {

class Call;

namespace codex {

/// The heroes the account has ever owned, each template at the highest star it holds now (0 for one no longer
/// held), as the client's codex counts them.
std::map<int, int> heroStars(Call& call);

}  // namespace codex
}  // namespace nf::server
