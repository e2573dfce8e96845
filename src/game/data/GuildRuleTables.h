#pragma once
// The guild's level rules, the cities of the cross-server city battle, the escort race's cart qualities and the
// lanes of its track.

#include "game/data/StaticTable.h"
#include "tables/BiaoCheCarDataColumns.h"
#include "tables/BiaoChePosDataColumns.h"
#include "tables/CrossGuildBattleCityDataColumns.h"
#include "tables/FactionLevelUpDataColumns.h"

namespace nf::data {

struct FactionLevelUpRow : FactionLevelUpDataColumns {};
class FactionLevelUpTable final : public StaticTable<FactionLevelUpRow> {};
struct CrossGuildBattleCityRow : CrossGuildBattleCityDataColumns {};
class CrossGuildBattleCityTable final : public StaticTable<CrossGuildBattleCityRow> {};
struct BiaoCheCarRow : BiaoCheCarDataColumns {};
class BiaoCheCarTable final : public StaticTable<BiaoCheCarRow> {};
struct BiaoChePosRow : BiaoChePosDataColumns {};
class BiaoChePosTable final : public StaticTable<BiaoChePosRow> {};

const FactionLevelUpTable& FactionLevelUpData();
const CrossGuildBattleCityTable& CrossGuildBattleCityData();
const BiaoCheCarTable& BiaoCheCarData();
const BiaoChePosTable& BiaoChePosData();

}  // namespace nf::data
