#include "game/data/RuleTables.h"

#include "game/data/BaseDataManager.h"
#include "game/data/StringUtil.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<GameRuleTable, RuleInfoTable, SpineIdTable> ruleStartTables;
}  // namespace

void GameRuleRow::finish() {
    for (const std::string& piece : splitAll(ruleInfo, "_"))
        if (const auto id = toNumber(piece)) lineIds.push_back(static_cast<int>(*id));
}

const GameRuleTable& GameRuleData() { return db().table<GameRuleTable>(); }
const RuleInfoTable& RuleInfoData() { return db().table<RuleInfoTable>(); }
const SpineIdTable& spid() { return db().table<SpineIdTable>(); }

}  // namespace nf::data
