#pragma once
// Escorts' opponents and settings, the convoy's cart grades, the homestead turntable, the lines of the hero certificate
// card and the travel map's treasure spots.

#include "game/data/StaticTable.h"
#include "tables/AdventurePreciousPositionDataColumns.h"
#include "tables/EscortingNpcColumns.h"
#include "tables/EscortingSettingColumns.h"
#include "tables/FamilyTurnTemplateColumns.h"
#include "tables/RoleIdentifyDataColumns.h"
#include "tables/YabiaoTemplateColumns.h"

namespace nf::data {

struct EscortingNpcRow : EscortingNpcColumns {};
class EscortingNpcTable final : public StaticTable<EscortingNpcRow> {};
struct EscortingSettingRow : EscortingSettingColumns {};
class EscortingSettingTable final : public StaticTable<EscortingSettingRow> {};
/// A convoy cart grade (1 to 5, by position): the coins paid on arrival and the journey's minutes.
struct YabiaoTemplateRow : YabiaoTemplateColumns {};
class YabiaoTemplateTable final : public StaticTable<YabiaoTemplateRow> {};
struct FamilyTurnRow : FamilyTurnTemplateColumns {};
class FamilyTurnTable final : public StaticTable<FamilyTurnRow> {};
struct RoleIdentifyRow : RoleIdentifyDataColumns {};
class RoleIdentifyTable final : public StaticTable<RoleIdentifyRow> {};
struct AdventurePreciousPositionRow : AdventurePreciousPositionDataColumns {};
class AdventurePreciousPositionTable final : public StaticTable<AdventurePreciousPositionRow> {};

const EscortingNpcTable& EscortingNpc();
const EscortingSettingTable& EscortingSetting();
const YabiaoTemplateTable& YabiaoTemplate();
const FamilyTurnTable& FamilyTurnTemplate();
const RoleIdentifyTable& RoleIdentifyData();
const AdventurePreciousPositionTable& AdventurePreciousPositionData();

}  // namespace nf::data
