#pragma once
// The guild boss's tables, read when first needed: the four bosses with their pictures, revival times and
// formations, the side bosses' buffs, and the stages with their recommended power and hit point factor.
#include <optional>
#include <string_view>

#include "game/data/BaseDataManager.h"
#include "game/data/StaticTable.h"
#include "tables/GuildBossBuffDataColumns.h"
#include "tables/GuildBossDataColumns.h"
#include "tables/GuildBossStageDataColumns.h"

namespace nf::guild_boss {

struct GuildBossRow : data::GuildBossDataColumns {
    std::string picturePath() const { return "icon/rolebig/" + std::to_string(display) + ".png"; }
};
class GuildBossTable final : public data::StaticTable<GuildBossRow> {};

struct GuildBossBuffRow : data::GuildBossBuffDataColumns {
    /// The value of the first attribute pair ("1_1050|..." gives 1050); absent when there is none.
    std::optional<double> firstValue() const;
};
class GuildBossBuffTable final : public data::StaticTable<GuildBossBuffRow> {};

struct GuildBossStageRow : data::GuildBossStageDataColumns {};
class GuildBossStageTable final : public data::StaticTable<GuildBossStageRow> {};

inline const GuildBossTable& GuildBossData() { return data::db().table<GuildBossTable>(); }
inline const GuildBossBuffTable& GuildBossBuffData() { return data::db().table<GuildBossBuffTable>(); }
inline const GuildBossStageTable& GuildBossStageData() { return data::db().table<GuildBossStageTable>(); }

/// The full hit points of an NPC: the value of the first pair of its attributes; absent without row or pairs.
std::optional<double> npcFullHp(int npcId);

/// The bonus a buff gives the main boss for each defeat of its side boss, times the defeats:
/// (v / 10 - 100) x dieCount, v the buff's first pair value.
double buffBonus(const GuildBossBuffRow& buff, int dieCount);
/// A bonus as a player reads it: at most two decimals, none when whole (10, 9.9, 12.25).
std::string bonusText(double bonus);

}  // namespace nf::guild_boss
