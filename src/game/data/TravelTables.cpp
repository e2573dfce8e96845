#include "game/data/TravelTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

const EscortingNpcTable& EscortingNpc() { return db().table<EscortingNpcTable>(); }
const EscortingSettingTable& EscortingSetting() { return db().table<EscortingSettingTable>(); }
const FamilyTurnTable& FamilyTurnTemplate() { return db().table<FamilyTurnTable>(); }
const RoleIdentifyTable& RoleIdentifyData() { return db().table<RoleIdentifyTable>(); }

}  // namespace nf::data
