#pragma once
// Hero growth costs and gates read as loaded: acupoint level costs, body-forging point openings, potential
// practice costs and quality grade-up paths.

#include "game/data/StaticTable.h"
#include "tables/LianTiOpenDataColumns.h"
#include "tables/MeridianConsumeColumns.h"
#include "tables/QianXiuConsumeDataColumns.h"
#include "tables/QualityDevelopConfigColumns.h"

namespace nf::data {

struct MeridianConsumeRow : MeridianConsumeColumns {};
class MeridianConsumeTable final : public StaticTable<MeridianConsumeRow> {};
struct LianTiOpenRow : LianTiOpenDataColumns {};
class LianTiOpenTable final : public StaticTable<LianTiOpenRow> {};
struct QianXiuConsumeRow : QianXiuConsumeDataColumns {};
class QianXiuConsumeTable final : public StaticTable<QianXiuConsumeRow> {};
struct QualityDevelopRow : QualityDevelopConfigColumns {};
class QualityDevelopTable final : public StaticTable<QualityDevelopRow> {};

const MeridianConsumeTable& MeridianConsume();
const LianTiOpenTable& LianTiOpenData();
const QianXiuConsumeTable& QianXiuConsumeData();
const QualityDevelopTable& QualityDevelopConfig();

}  // namespace nf::data
