/*
 * Hands out the travel and escort tables by const reference, each looked up in the shared data
 * manager by its type. The six types the accessors ask for are the same six named in the
 * start-table list, so an accessor does no loading of its own.
 */
#include "game/data/TravelTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<EscortingNpcTable, EscortingSettingTable, YabiaoTemplateTable, FamilyTurnTable, RoleIdentifyTable,
                  AdventurePreciousPositionTable>
    travelStartTables;
}  // namespace

const EscortingNpcTable& EscortingNpc() { return db().table<EscortingNpcTable>(); }
const EscortingSettingTable& EscortingSetting() { return db().table<EscortingSettingTable>(); }
const YabiaoTemplateTable& YabiaoTemplate() { return db().table<YabiaoTemplateTable>(); }
const FamilyTurnTable& FamilyTurnTemplate() { return db().table<FamilyTurnTable>(); }
const RoleIdentifyTable& RoleIdentifyData() { return db().table<RoleIdentifyTable>(); }
const AdventurePreciousPositionTable& AdventurePreciousPositionData() {
    return db().table<AdventurePreciousPositionTable>();
}

}  // namespace nf::data
