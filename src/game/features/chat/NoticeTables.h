#pragma once
// The notices' tables: the bosses that a boss notice names, and the notice that the notice popup shows whole.
#include "game/data/StaticTable.h"
#include "tables/BossBattleDataColumns.h"
#include "tables/NoticeDataColumns.h"

namespace nf::chat {

struct BossBattleRow : data::BossBattleDataColumns {};
class BossBattleTable final : public data::StaticTable<BossBattleRow> {};
struct NoticeRow : data::NoticeDataColumns {};
class NoticeTable final : public data::StaticTable<NoticeRow> {};

const BossBattleTable& BossBattleData();
const NoticeTable& NoticeData();

}  // namespace nf::chat
