#pragma once
// What a player did today that the daily tasks count, told by the features where it is done. Each kind is the task
// type that counts it, so that a task row names its deed by its type. A stage counts in any difficulty; the fights of
// the other features count won or lost, as each spends its challenge either way.
#include <cstdint>

namespace nf::server {

class Call;

namespace tasks {

enum class Deed : int {
    StageWon = 105,       // a main stage won, replayed or new, or swept
    Strengthened = 209,   // a level a piece was strengthened by
    Recruited = 306,      // a hero drawn in the tavern
    SkillRaised = 600,    // a level a skill rose by
    TowerFought = 115,    // a floor fought, won or lost, or swept
    ArenaFought = 118,    // a hero-list challenge, won or lost
    CliffFought = 123,    // a cliff fought, won or lost, or swept
    BloodyFought = 1400,  // a bloody-battle stage fought, won or lost, or swept
    Worshipped = 1900,    // a worship in the guild
};

/// Counts the deed today (the server's day) `times` over. It writes one row: inside a transaction of the caller it
/// is kept or dropped with what the transaction does.
void noteDeed(Call& call, Deed deed, std::int64_t times = 1);

}  // namespace tasks
}  // namespace nf::server
