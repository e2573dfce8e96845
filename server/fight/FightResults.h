#pragma once
// What a fight mode adds to the result of a fight of its type (stars, experience, rewards), registered at start-up
// by the mode's handler file; the stand-in answers every other fight with the reported outcome alone.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "messages/common.h"
#include "messages/fight.h"

namespace nf::server {

class Call;

namespace fight {

using ResultHook = std::function<void(Call& call, int fighttype, bool win, s2c::FIGHT_RESULT& result)>;
bool setResultHook(int fighttype, ResultHook hook);
/// The same for a mode that judges the report itself (a tower floor's conditions: rounds, fallen heroes).
using ReportHook =
    std::function<void(Call& call, const c2s::FIGHT_END_REQUEST& report, bool win, s2c::FIGHT_RESULT& result)>;
bool setReportHook(int fighttype, ReportHook hook);

/// The mark a fight's start left on the session (the stage, floor or opponent it was fought for), taken off: a result
/// hook reads it once, and a result without it (a fight of another start, a result told twice) is nothing of its.
std::optional<std::int64_t> takeMark(Call& call, std::string_view mark);
/// How many of the player's fighters (slots 0-8) the end report leaves without hit points.
int fallenOwn(const c2s::FIGHT_END_REQUEST& report);
/// The stars of a won fight by what it cost: three with nobody fallen, two with one, else one.
int starsByFallen(int fallen);

/// Lists what a won fight gave on its result screen: goods among the items, currencies and experience among the
/// resources.
void listTakings(s2c::FIGHT_RESULT& result, const std::vector<s2c::DropItem>& takings);
/// Lists the heroes of the main line-up and the team on the result, each at the experience it had, for a fight that
/// gives none: the result screen then shows who fought instead of an empty middle.
void listFighters(Call& call, s2c::FIGHT_RESULT& result);

}  // namespace fight
}  // namespace nf::server
