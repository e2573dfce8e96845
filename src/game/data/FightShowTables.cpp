#include "game/data/FightShowTables.h"

#include "game/data/BaseDataManager.h"
#include "game/data/StringUtil.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<BuffFightDisplayTable, MissionPrologueTable> fightShowStartTables;

int whole(const std::string& text) { return static_cast<int>(toNumber(text).value_or(0)); }

/// Ids by cell: a text of up to nine ids, 0 or empty for an empty cell; missing cells are empty too.
std::vector<std::optional<int>> cells(const std::string& text) {
    std::vector<std::optional<int>> out(MissionPrologueRow::kCells);
    const auto pieces = splitAll(text, ",");
    for (std::size_t i = 0; i < pieces.size() && i < out.size(); ++i)
        if (const int id = whole(pieces[i]); id != 0) out[i] = id;
    return out;
}
}  // namespace

void BuffFightDisplayRow::finish() {
    const auto names = split(display_id, ",");
    const auto under = splitAll(under_show, ",");
    const auto mirror = splitAll(rotation, ",");
    for (std::size_t i = 0; i < names.size(); ++i)
        effects.push_back(
            {names[i], i < under.size() && whole(under[i]) != 0, i < mirror.size() && whole(mirror[i]) != 0});
}

void MissionPrologueRow::finish() {
    roles = cells(role);
    npcs = cells(npc);
    for (const std::string& piece : split(skill, "|")) {
        const auto parts = splitAll(piece, "_");
        script.push_back(
            {whole(parts[0]), parts.size() > 1 ? whole(parts[1]) : 0, parts.size() > 2 ? whole(parts[2]) : 0});
    }
}

const BuffFightDisplayTable& BuffFightDisplayData() { return db().table<BuffFightDisplayTable>(); }
const MissionPrologueTable& MissionPrologueData() { return db().table<MissionPrologueTable>(); }

}  // namespace nf::data
