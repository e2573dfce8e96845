/*
 * Registers the two invite tables as start tables and hands each out through the running data
 * manager.
 */
#include "game/data/InviteTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

namespace {
const StartTables<InviteConfigTable, InviteCodeRewardConfigTable> inviteStartTables;
}  // namespace

const InviteConfigTable& InviteConfig() { return db().table<InviteConfigTable>(); }
const InviteCodeRewardConfigTable& InviteCodeRewardConfig() { return db().table<InviteCodeRewardConfigTable>(); }

}  // namespace nf::data
