#include "game/data/HeroRuleTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<MeridianConsumeTable, QualityDevelopTable, LianTiOpenTable, QianXiuConsumeTable> heroRuleStartTables;
}  // namespace

const MeridianConsumeTable& MeridianConsume() { return db().table<MeridianConsumeTable>(); }
const LianTiOpenTable& LianTiOpenData() { return db().table<LianTiOpenTable>(); }
const QianXiuConsumeTable& QianXiuConsumeData() { return db().table<QianXiuConsumeTable>(); }
const QualityDevelopTable& QualityDevelopConfig() { return db().table<QualityDevelopTable>(); }

}  // namespace nf::data
