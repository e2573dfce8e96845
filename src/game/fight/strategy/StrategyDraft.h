#pragma once
// A skill strategy while the editor holds it: nine cast-order slots (0 for an empty one) and the conditional slots,
// with what the editor's taps do to them. The editor only draws it; the save compacts it (CustomSkillAiManage).
#include <optional>
#include <set>

#include "game/fight/strategy/CustomSkillInfo.h"

namespace nf::fight {

class StrategyDraft {
public:
    static constexpr int kBaseSlots = 9;
    static constexpr int kSpecialSlots = 5;
    /// The trial line-up has more conditional slots.
    static constexpr int kTrialSpecialSlots = 7;
    /// The percent a condition starts at when it is chosen.
    static constexpr int kStartPercent = 50;

    StrategyDraft() = default;
    /// A copy of the stored strategy of a line-up type (or a new one), slots laid out by position.
    StrategyDraft(int strategyType, const CustomSkillInfo* stored);

    const CustomSkillInfo& info() const { return info_; }
    int strategyType() const { return info_.strategyType; }
    /// Conditional slots shown: 7 for the trial line-up, 5 otherwise.
    int cellMax() const { return cellMax_; }
    bool isUse() const { return info_.isUse; }
    void setUse(bool on) { info_.isUse = on; }

    // Cast order, slots 1-9.
    int baseAt(int slot) const;
    /// The first empty slot, or none when all nine hold a hero.
    std::optional<int> firstEmptyBase() const;
    /// Puts a hero into the first empty slot; false, changing nothing, when the order is full.
    bool addToBase(int roleId);
    void clearBase(int slot);
    /// A hero dragged from one slot onto another: the two swap (onto an empty slot it moves).
    void swapBase(int from, int to);

    // Conditional slots, 1 to cellMax; a slot is made on the first change of any of its parts.
    const SpecialOrderInfo* specialAt(int slot) const;
    void setSpecialHero(int slot, int roleId);
    /// A chosen condition starts at 50 percent, whatever the slot held before.
    void setCondition(int slot, int type);
    void setPercent(int slot, int percent);
    void setCheckBox(int slot, bool on);

    /// Some slot names a hero who is not among the line-up's heroes (the screen's warning mark).
    bool namesMissingHero(const std::set<int>& lineUp) const;
    /// Switched on while no slot would cast anything: leaving asks for confirmation.
    bool checkNeedShowTips() const;

private:
    SpecialOrderInfo& special(int slot);

    CustomSkillInfo info_;
    int cellMax_ = kSpecialSlots;
};

}  // namespace nf::fight
