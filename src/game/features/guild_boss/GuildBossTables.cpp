#include "game/features/guild_boss/GuildBossTables.h"

#include <cmath>

#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"

namespace nf::guild_boss {
namespace {

/// The second number of the first "|" entry of an attribute text ("1_1050|2_30" gives 1050).
std::optional<double> firstPairValue(std::string_view attribute) {
    const auto entries = data::split(attribute, "|");
    if (entries.empty()) return std::nullopt;
    const auto parts = data::stringToNumberTable(entries.front(), "_");
    return parts.size() > 1 ? parts[1] : std::nullopt;
}

}  // namespace

std::optional<double> GuildBossBuffRow::firstValue() const { return firstPairValue(attribute); }

std::optional<double> npcFullHp(int npcId) {
    const auto* npc = data::NPCData().objectByID(npcId);
    return npc ? firstPairValue(npc->attribute) : std::nullopt;
}

double buffBonus(const GuildBossBuffRow& buff, int dieCount) {
    return (buff.firstValue().value_or(0) / 10 - 100) * dieCount;
}

std::string bonusText(double bonus) {
    // The factor of a tenth leaves binary noise (9.899999999999991): two decimals say all it means.
    const double rounded = std::round(bonus * 100) / 100;
    std::string text = std::to_string(rounded);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

}  // namespace nf::guild_boss
