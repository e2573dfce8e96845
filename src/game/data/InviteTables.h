#pragma once
// The inviter's reward ladder: each row's target, its text's look and its reward with the most times it is claimed;
// and the four reward tiers by the number of friends invited.
#include "game/data/StaticTable.h"
#include "tables/InviteCodeRewardConfigColumns.h"
#include "tables/InviteConfigColumns.h"

namespace nf::data {

struct InviteConfigRow : InviteConfigColumns {};
class InviteConfigTable final : public StaticTable<InviteConfigRow> {};

const InviteConfigTable& InviteConfig();

struct InviteCodeRewardConfigRow : InviteCodeRewardConfigColumns {};
class InviteCodeRewardConfigTable final : public StaticTable<InviteCodeRewardConfigRow> {};

const InviteCodeRewardConfigTable& InviteCodeRewardConfig();

}  // namespace nf::data
