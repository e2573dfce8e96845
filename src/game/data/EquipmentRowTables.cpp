/*
 * Sorts the star and upgrade bonus tables when they are bound and gives read access to the
 * equipment and goods tables through the shared db(). Because bind() does the sorting, code that
 * walks either bonus table in order may stop at the first row above its own level.
 */
#include "game/data/EquipmentRowTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<EquipRefineBreachTable, IntensifyVipTable, EquipStarExchangeTable, BoxKeyCoupleTable,
                  EquipmentCCTable, EssentialTable, EquipStarAttrAddTable, EquipmentUpgradeAttrAddTable>
    equipmentRowStartTables;
}  // namespace

// Reorders the table itself, so a row position noted before bind() may point to another row
// afterwards. The comparison says nothing about the order of rows with equal stars.
void EquipStarAttrAddTable::bind(BaseDataManager&) {
    sort([](const EquipStarAttrAddRow& a, const EquipStarAttrAddRow& b) { return a.star < b.star; });
}

// Same scheme, keyed by through_level. The comparison must stay a strict `<`, since a sort needs
// equal rows to compare false both ways.
void EquipmentUpgradeAttrAddTable::bind(BaseDataManager&) {
    sort([](const EquipmentUpgradeAttrAddRow& a, const EquipmentUpgradeAttrAddRow& b) {
        return a.through_level < b.through_level;
    });
}

const EquipRefineBreachTable& EquipRefineBreachData() { return db().table<EquipRefineBreachTable>(); }
const IntensifyVipTable& IntensifyVipData() { return db().table<IntensifyVipTable>(); }
const EquipStarExchangeTable& EquipStarExchangeData() { return db().table<EquipStarExchangeTable>(); }
const EquipStarAttrAddTable& EquipStarAttrAddData() { return db().table<EquipStarAttrAddTable>(); }
const EquipmentUpgradeAttrAddTable& EquipmentUpgradeAttrAddData() { return db().table<EquipmentUpgradeAttrAddTable>(); }
const EquipmentCCTable& EquipmentCCData() { return db().table<EquipmentCCTable>(); }
const BoxKeyCoupleTable& BoxKeyCouple() { return db().table<BoxKeyCoupleTable>(); }
const EssentialTable& EssentialData() { return db().table<EssentialTable>(); }

}  // namespace nf::data
