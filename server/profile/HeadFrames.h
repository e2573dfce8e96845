#pragma once
// The head frames an account owns, for the features that grant one (the bag makes a frame of its goods).
#include <optional>

#include "Server.h"
#include "messages/profile.h"

namespace nf::server::profile {

/// Whether the account owns the frame now: a timed frame until its end.
bool ownsFrame(Call& call, int frame);
/// Grants a frame inside the caller's transaction, marked new, a timed one for its row's hours from now; nothing
/// for a frame the table lacks. The answer is the refresh to push once the transaction has committed.
std::optional<s2c::HEAD_PIC_FRAME_REFRESH_RESULT> grantFrame(Call& call, int frame);

}  // namespace nf::server::profile
