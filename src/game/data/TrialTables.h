#pragma once
// The trial modes' tables: the bloody battle's inspirations and the map its pages are drawn on.
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/BloodyInspireConfigColumns.h"
#include "tables/BloodyMapDataColumns.h"
#include "tables/BloodyMapPosDataColumns.h"

namespace nf::data {

/// A bloody-battle inspiration: its price (kind 3 coin, 4 sycee) and the bonus in percent that counts once
/// inspire_count of its kind were bought.
struct BloodyInspireRow : BloodyInspireConfigColumns {};
class BloodyInspireTable final : public StaticTable<BloodyInspireRow> {};

/// The bloody battle's map and the places of its nodes.
struct BloodyMapRow : BloodyMapDataColumns {};
class BloodyMapTable final : public StaticTable<BloodyMapRow> {};
struct BloodyMapPosRow : BloodyMapPosDataColumns {};
class BloodyMapPosTable final : public StaticTable<BloodyMapPosRow> {
public:
    /// The node places of a map, in table order.
    std::vector<const BloodyMapPosRow*> ofMap(int mapId) const {
        std::vector<const BloodyMapPosRow*> out;
        for (const auto& row : *this)
            if (row.mapid == mapId) out.push_back(&row);
        return out;
    }
};

const BloodyInspireTable& BloodyInspireConfig();
const BloodyMapTable& BloodyMapData();
const BloodyMapPosTable& BloodyMapPosData();

}  // namespace nf::data
