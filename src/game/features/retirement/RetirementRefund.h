#pragma once
// What retiring heroes and souls, or reborn a hero, gives back: the previews the retirement hall shows before the
// player confirms. The server decides what is really returned; these follow the same rules in the same order.
#include <map>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/data/DropRecord.h"
#include "game/data/RewardDisplay.h"

namespace nf::model {
class CardRole;
}

namespace nf::retirement {

/// The item kind of the experience souls.
inline constexpr int kExpSoulKind = 3;
/// The soul item that stands for the main hero.
inline constexpr int kMainHeroSoul = 2000;

/// The refund percentages, read from the constants once the tables are loaded (0 for a missing key).
struct RefundPercents {
    double skill = 0, rank = 0, meridian = 0, breach = 0, practice = 0;
    static RefundPercents fromConstants();
};

/// A soul stack chosen for retirement: its goods id and how many.
struct SoulPick {
    int id = 0;
    int num = 0;
};

/// An experience soul and how many of it.
struct ExpSoul {
    int itemId = 0;
    long long count = 0;
};

/// The experience souls (goods of the soul type, kind 3) that an amount of experience turns into: the worthiest
/// first, as many as fit; what is left over after a quality-1 soul adds one more of it.
std::vector<ExpSoul> experienceSouls(long long experience);

struct Refund {
    std::vector<data::DropRecord> drops;
    /// A hero or soul of quality 4 or more is among them: the confirmation's title turns red.
    bool highQuality = false;
    QKArray<data::RewardDisplay> display() const;
};

/// Retiring heroes (each still owned adds its part) and soul stacks.
Refund retireRefund(const std::vector<const model::CardRole*>& heroes, const std::vector<SoulPick>& souls,
                    const RefundPercents& percents);
/// Rebirth of one hero, which stays: its star souls, experience, meridians, skills, breaches and forging.
Refund rebirthRefund(const model::CardRole& hero, const RefundPercents& percents);

}  // namespace nf::retirement
