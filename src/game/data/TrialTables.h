#pragma once
// The trial modes' tables: the bloody battle's inspirations.
#include "game/data/StaticTable.h"
#include "tables/BloodyInspireConfigColumns.h"

namespace nf::data {

/// A bloody-battle inspiration: its price (kind 3 coin, 4 sycee) and the bonus in percent that counts once
/// inspire_count of its kind were bought.
struct BloodyInspireRow : BloodyInspireConfigColumns {};
class BloodyInspireTable final : public StaticTable<BloodyInspireRow> {};

const BloodyInspireTable& BloodyInspireConfig();

}  // namespace nf::data
