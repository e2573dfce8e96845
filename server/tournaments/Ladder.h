#pragma once
// What tests and an operator ask of the ladder on the stand-in.
#include <cstdint>

namespace nf::server {
class Server;
}

namespace nf::server::ladder {

/// Sets an account's grade, stars and stops used for the current season (its six challengers are drawn on the
/// first visit as usual).
void setStanding(Server& server, std::int64_t account, int grade, int star, int stops);
/// An account's grade, which a new season keeps (every login has set one); 0 for an id the ladder never saw, as a
/// cast player.
int gradeOf(Server& server, std::int64_t account);

}  // namespace nf::server::ladder
