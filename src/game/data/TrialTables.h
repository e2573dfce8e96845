#pragma once
// The trial modes' tables: the bloody battle's inspirations and the map its pages are drawn on, the world boss's
// rows and its rank rewards, the grid trial's floors, cell elements, organs and guards, the revenge dungeon's chapters
// and copies.
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/BloodyInspireConfigColumns.h"
#include "tables/BloodyMapDataColumns.h"
#include "tables/BloodyMapPosDataColumns.h"
#include "tables/BossBattleDataColumns.h"
#include "tables/BossBattleRewardDataColumns.h"
#include "tables/JapanTeamChapterDataColumns.h"
#include "tables/JapanTeamCopyDataColumns.h"
#include "tables/RushCheckpointDataColumns.h"
#include "tables/RushCheckpointElementDataColumns.h"
#include "tables/RushNpcDataColumns.h"
#include "tables/RushOrganDataColumns.h"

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

/// A world boss row: its weekdays, window, line-up, free challenges and pictures (the server's schedule replaces the
/// days, the window and the settlement; the world boss's manager keeps that, the rows stay as loaded).
struct BossBattleRow : BossBattleDataColumns {};
class BossBattleTable final : public StaticTable<BossBattleRow> {};
/// A world boss rank reward: ranking positions min_pos to max_pos, both included.
struct BossBattleRewardRow : BossBattleRewardDataColumns {};
class BossBattleRewardTable final : public StaticTable<BossBattleRewardRow> {};

/// A grid-trial floor: its zone, its id within the zone, its cell columns and rows and its ordinal word.
struct RushCheckpointRow : RushCheckpointDataColumns {};
class RushCheckpointTable final : public StaticTable<RushCheckpointRow> {};
/// What a cell may hold: its element kind and the row it names (a guard's or boss's, an organ's).
struct RushCheckpointElementRow : RushCheckpointElementDataColumns {};
class RushCheckpointElementTable final : public StaticTable<RushCheckpointElementRow> {};
/// An organ: its type, its signed percent and the attribute it names.
struct RushOrganRow : RushOrganDataColumns {};
class RushOrganTable final : public StaticTable<RushOrganRow> {};
/// A guard or a boss: name, power, head and the NPC ids of its nine positions.
struct RushNpcRow : RushNpcDataColumns {};
class RushNpcTable final : public StaticTable<RushNpcRow> {};

/// A chapter of the team revenge dungeon: the drop groups of its box, its map picture and its level.
struct JapanTeamChapterRow : JapanTeamChapterDataColumns {};
class JapanTeamChapterTable final : public StaticTable<JapanTeamChapterRow> {};
/// A copy of a chapter of the team revenge dungeon.
struct JapanTeamCopyRow : JapanTeamCopyDataColumns {};
class JapanTeamCopyTable final : public StaticTable<JapanTeamCopyRow> {
public:
    /// The copies of a chapter, in table order.
    std::vector<const JapanTeamCopyRow*> GetInfoByZoneId(int chapterId) const {
        return filter([&](const JapanTeamCopyRow& r) { return r.chapter == chapterId; });
    }
};

const BloodyInspireTable& BloodyInspireConfig();
const BossBattleTable& BossBattleData();
const BossBattleRewardTable& BossBattleRewardData();
const BloodyMapTable& BloodyMapData();
const BloodyMapPosTable& BloodyMapPosData();
const RushCheckpointTable& RushCheckpointData();
const RushCheckpointElementTable& RushCheckpointElementData();
const RushOrganTable& RushOrganData();
const RushNpcTable& RushNpcData();
const JapanTeamChapterTable& JapanTeamChapterData();
const JapanTeamCopyTable& JapanTeamCopyData();

}  // namespace nf::data
