// The first look at the profile in a login: the client says it has seen the first-login prompt, which the stand-in,
// keeping no prompt of its own, takes without an answer.
#include "Server.h"
#include "messages/town.h"

namespace nf::server {
namespace {

const bool firstLoginSeen =
    Handlers::add<c2s::FIRST_ONLINE_PROMPT_REQUEST>([](Call&, const c2s::FIRST_ONLINE_PROMPT_REQUEST&) {});

}  // namespace
}  // namespace nf::server
