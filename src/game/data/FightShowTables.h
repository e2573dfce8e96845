#pragma once
// What fights show that is no rule: the body effects of buffs (BuffFightDisplayData) and the scripted prologue
// fights of stages (MissionPrologueData).
#include <optional>
#include <string>
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/BuffFightDisplayDataColumns.h"
#include "tables/MissionPrologueDataColumns.h"

namespace nf::data {

struct BuffFightDisplayRow : BuffFightDisplayDataColumns {
    void finish();
    /// One entry per body effect: its name, whether it is drawn behind the body, whether it is mirrored for enemies.
    struct Effect {
        std::string name;
        bool under = false;
        bool rotate = false;
    };
    std::vector<Effect> effects;
};
class BuffFightDisplayTable final : public StaticTable<BuffFightDisplayRow> {};

struct MissionPrologueRow : MissionPrologueDataColumns {
    static constexpr int kCells = 9;
    void finish();
    /// Hero and NPC ids by grid cell 1 to 9 (index 0 to 8), absent where the cell is empty.
    std::vector<std::optional<int>> roles, npcs;
    struct ScriptEntry {
        int code = 0, actions = 0, value = 0;
    };
    std::vector<ScriptEntry> script;
};
class MissionPrologueTable final : public StaticTable<MissionPrologueRow> {};

const BuffFightDisplayTable& BuffFightDisplayData();
const MissionPrologueTable& MissionPrologueData();

}  // namespace nf::data
