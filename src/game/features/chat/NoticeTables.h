#pragma once
// The notices' table: the notice that the notice popup shows whole (a boss notice names a world boss row).
#include "game/data/StaticTable.h"
#include "tables/NoticeDataColumns.h"

namespace nf::chat {

struct NoticeRow : data::NoticeDataColumns {};
class NoticeTable final : public data::StaticTable<NoticeRow> {};

const NoticeTable& NoticeData();

}  // namespace nf::chat
