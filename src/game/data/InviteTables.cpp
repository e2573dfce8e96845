#include "game/data/InviteTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

namespace {
const StartTables<InviteConfigTable> starting;
}  // namespace

const InviteConfigTable& InviteConfig() { return db().table<InviteConfigTable>(); }

}  // namespace nf::data
