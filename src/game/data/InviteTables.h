#pragma once
// The inviter's reward ladder: each row's target, its text's look and its reward with the most times it is claimed.
#include "game/data/StaticTable.h"
#include "tables/InviteConfigColumns.h"

namespace nf::data {

struct InviteConfigRow : InviteConfigColumns {};
class InviteConfigTable final : public StaticTable<InviteConfigRow> {};

const InviteConfigTable& InviteConfig();

}  // namespace nf::data
