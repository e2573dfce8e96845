#pragma once
// Equipment and goods tables that the game reads as loaded: refine breaches, VIP intensify,
// star exchanges, the star and upgrade set bonuses, order experience, box keys and essentials.

#include "game/data/StaticTable.h"
#include "tables/BoxKeyCoupleColumns.h"
#include "tables/EquipRefineBreachDataColumns.h"
#include "tables/EquipStarAttrAddDataColumns.h"
#include "tables/EquipStarExchangeDataColumns.h"
#include "tables/EquipmentCCDataColumns.h"
#include "tables/EquipmentUpgradeAttrAddDataColumns.h"
#include "tables/EssentialDataColumns.h"
#include "tables/IntensifyVipDataColumns.h"

namespace nf::data {

struct EquipRefineBreachRow : EquipRefineBreachDataColumns {};
class EquipRefineBreachTable final : public StaticTable<EquipRefineBreachRow> {};
struct IntensifyVipRow : IntensifyVipDataColumns {};
class IntensifyVipTable final : public StaticTable<IntensifyVipRow> {};
struct EquipStarExchangeRow : EquipStarExchangeDataColumns {};
class EquipStarExchangeTable final : public StaticTable<EquipStarExchangeRow> {};
struct EquipStarAttrAddRow : EquipStarAttrAddDataColumns {};
/// Read in ascending `star` order: the table is sorted so once, when it is loaded.
class EquipStarAttrAddTable final : public StaticTable<EquipStarAttrAddRow> {
public:
    void bind(BaseDataManager&) override;
};
struct EquipmentUpgradeAttrAddRow : EquipmentUpgradeAttrAddDataColumns {};
/// Read in ascending `through_level` order: the table is sorted so once, when it is loaded.
class EquipmentUpgradeAttrAddTable final : public StaticTable<EquipmentUpgradeAttrAddRow> {
public:
    void bind(BaseDataManager&) override;
};
struct EquipmentCCRow : EquipmentCCDataColumns {};
class EquipmentCCTable final : public StaticTable<EquipmentCCRow> {};
struct BoxKeyCoupleRow : BoxKeyCoupleColumns {};
class BoxKeyCoupleTable final : public StaticTable<BoxKeyCoupleRow> {};
struct EssentialRow : EssentialDataColumns {};
class EssentialTable final : public StaticTable<EssentialRow> {};

const EquipRefineBreachTable& EquipRefineBreachData();
const IntensifyVipTable& IntensifyVipData();
const EquipStarExchangeTable& EquipStarExchangeData();
const EquipStarAttrAddTable& EquipStarAttrAddData();
const EquipmentUpgradeAttrAddTable& EquipmentUpgradeAttrAddData();
const EquipmentCCTable& EquipmentCCData();
const BoxKeyCoupleTable& BoxKeyCouple();
const EssentialTable& EssentialData();

}  // namespace nf::data
