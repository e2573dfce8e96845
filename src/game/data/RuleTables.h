#pragma once
// Rule popups (GameRuleData, by rule key) and their lines (RuleInfoData), and the fighter looks by hero image (spid).
#include <string>
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/GameRuleDataColumns.h"
#include "tables/RuleInfoDataColumns.h"
#include "tables/spidColumns.h"

namespace nf::data {

struct GameRuleRow : GameRuleDataColumns {
    void finish();
    /// The rule's line ids in order.
    std::vector<int> lineIds;
};
class GameRuleTable final : public StaticTable<GameRuleRow> {};

struct RuleInfoRow : RuleInfoDataColumns {};
class RuleInfoTable final : public StaticTable<RuleInfoRow> {};

/// A hero image's fight look: the shared rig and the head, weapon and colour it wears.
struct SpineIdRow : spidColumns {};
class SpineIdTable final : public StaticTable<SpineIdRow> {};

const GameRuleTable& GameRuleData();
const RuleInfoTable& RuleInfoData();
const SpineIdTable& spid();

}  // namespace nf::data
