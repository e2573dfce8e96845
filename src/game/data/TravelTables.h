#pragma once
// Escorts' opponents and settings, the homestead turntable, the lines of the hero certificate card and the travel
// map's treasure spots.

#include "game/data/StaticTable.h"
#include "tables/AdventurePreciousPositionDataColumns.h"
#include "tables/EscortingNpcColumns.h"
#include "tables/EscortingSettingColumns.h"
#include "tables/FamilyTurnTemplateColumns.h"
#include "tables/RoleIdentifyDataColumns.h"

namespace nf::data {

struct EscortingNpcRow : EscortingNpcColumns {};
class EscortingNpcTable final : public StaticTable<EscortingNpcRow> {};
struct EscortingSettingRow : EscortingSettingColumns {};
class EscortingSettingTable final : public StaticTable<EscortingSettingRow> {};
struct FamilyTurnRow : FamilyTurnTemplateColumns {};
class FamilyTurnTable final : public StaticTable<FamilyTurnRow> {};
struct RoleIdentifyRow : RoleIdentifyDataColumns {};
class RoleIdentifyTable final : public StaticTable<RoleIdentifyRow> {};
struct AdventurePreciousPositionRow : AdventurePreciousPositionDataColumns {};
class AdventurePreciousPositionTable final : public StaticTable<AdventurePreciousPositionRow> {};

const EscortingNpcTable& EscortingNpc();
const EscortingSettingTable& EscortingSetting();
const FamilyTurnTable& FamilyTurnTemplate();
const RoleIdentifyTable& RoleIdentifyData();
const AdventurePreciousPositionTable& AdventurePreciousPositionData();

}  // namespace nf::data
