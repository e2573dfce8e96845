#pragma once
// What the stand-in keeps of fights, per account: the fight it described last (until the next one), the report
// chunks that came ahead of its end request, the result it answered, the stored reports that replays send back, and
// the skill strategies.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "messages/fight.h"

namespace nf::server {

class Call;

namespace fight {

class FightStore {
public:
    explicit FightStore(Call& call);

    std::optional<c2s::CustomSkillRecord> strategy(int type);
    std::vector<c2s::CustomSkillRecord> strategies();
    void saveStrategy(const c2s::CustomSkillRecord& record);

    /// Remembers the described fight; its earlier chunks are forgotten.
    void beginFight(const s2c::FIGHT_BEGIN& begin);
    /// The fight type of the described fight, or nothing when none waits for a report.
    std::optional<int> pendingType();
    /// The described fight as it was sent, kept after its end until the next one; nothing before the first.
    std::optional<s2c::FIGHT_BEGIN> described();
    /// A chunk again under the same number replaces the first.
    void addChunk(const c2s::FIGHT_RERORT& chunk);
    /// Stores the report once (the same end request again gives the same report id); nothing without a fight.
    std::optional<std::int64_t> endFight(const c2s::FIGHT_END_REQUEST& request);
    /// The result the described fight was answered with, kept until the next fight: a report sent again after its
    /// answer was lost gets the same answer, and nothing is given twice.
    void keepResult(const s2c::FIGHT_RESULT& result);
    std::optional<std::string> answeredResult();
    /// The id of the report stored for the described fight, once its end request stored one.
    std::optional<std::int64_t> reportId();
    /// The body of a stored report as a replay message carries it.
    std::optional<std::string> replayBody(std::int64_t reportId);

private:
    Call& call_;
};

}  // namespace fight
}  // namespace nf::server
