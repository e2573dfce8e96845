#pragma once
// Assists beside a line-up: six slots per line-up type whose heroes lend their bonds, and the line-up power counted
// over the combined list of line-up, assists and a friend's borrowed hero. The slots stay closed and empty until the
// assist screens and their messages exist; the line-up queries and the power here are what every line-up reads.
#include <array>
#include <optional>
#include <vector>

#include "game/common/Manager.h"
#include "game/features/lineup/LineupTypes.h"

namespace nf::assist {

using lineup::HeroGmId;
using lineup::LineupRecord;

class AssistFightManager final : public Manager {
public:
    static constexpr int kSlots = 6;
    /// Positions in the combined id list: the grid at 1-9, assist slot k at 10 + k, the friend's hero at 19.
    static constexpr int kCombinedLength = 20;
    static constexpr int friendAssistIndex = 19;

    AssistFightManager() { restart(); }
    void restart() override;

    /// The assist slots of a line-up type (element 0 is slot 1), or null for a type that has none.
    std::vector<HeroGmId>* getAssistRoleList(int type);
    bool isInAssist(int type, HeroGmId gmId) const;
    /// Takes a hero out of a type's slots; nothing when he is not there.
    void updateRoleOff(int type, HeroGmId gmId);
    /// The line-up of a type, with ids that name no hero of the player's cleared in it; null when absent.
    LineupRecord* getStrategyList(int type);
    /// Template ids by position (element 0 is position 1) of a line-up with its slots and the borrowed hero.
    std::vector<int> linkStrategyAndAssist(const LineupRecord& list, const std::vector<HeroGmId>& slots,
                                           int type) const;
    /// The combined list of a type's line-up and slots; empty when either is absent.
    std::vector<int> combinedIds(int type);
    /// The line-up's power counted with its bonds; ownPower leaves out the team bonuses while the tower's own-power
    /// switch is on.
    long long getStrategyPower(int type, bool ownPower = false);
    /// Recomputes one hero's power in a type's line-up; false when he is neither in it nor an assist.
    bool freshRoleInStrategyPower(int type, HeroGmId gmId);
    /// The template id of a friend's hero lent to the main line-up; absent while none is borrowed.
    std::optional<int> friendRoleId() const { return std::nullopt; }
    /// The assist screen of a type.
    void openAssistWithType(int type);

private:
    std::array<std::optional<std::vector<HeroGmId>>, lineup::StrategyType_Max> slots_{};
};

}  // namespace nf::assist
