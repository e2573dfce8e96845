#pragma once
// A hero's strength from its record alone: the hero object built from what the record says (level, quality, stars,
// skills, martial rank and books, worn equipment, sky book and heart method, destiny stones, potential), its layers
// summed, folded and weighed by the hero's own rules. The hero list builds its heroes with it; the stand-in weighs the
// fighters it describes and counts the power it tells with it too, so that the number a screen shows is the one a fight
// weighs.
#include <map>
#include <memory>
#include <vector>

namespace s2c {
struct HeroPracticeRecord;
struct HeroRecord;
struct MartialSlotRecord;
}  // namespace s2c

namespace nf::data {
struct NPCRow;
}  // namespace nf::data

namespace nf::model {

class CardRole;
struct LeadingSpell;
struct QianXiuRecord;

/// What a martial record says of a hero: its rank and the books in its slots (those outside 1-6, or unknown, are
/// left out); the martial layer and the totals follow.
void applyMartial(CardRole& hero, int martialLevel, const std::vector<s2c::MartialSlotRecord>& books);

/// A potential stage's values as a record gives them.
QianXiuRecord potentialOf(const s2c::HeroPracticeRecord& record);

/// The hero object of a record, with the layers the record holds of the hero alone (its potential among them); the
/// worn sky book and heart method and the carried destiny stones, which the hero list's features keep as objects of
/// their own, and qimen and the equipment list are theirs to add. Needs the game's tables.
std::shared_ptr<CardRole> heroFromRecord(const s2c::HeroRecord& record);

/// Puts on a hero copies of its own of the sky book, the heart method and the destiny stones its record names, for
/// a hero that no feature's list holds (the stand-in's, weighed). Needs the game's tables.
void wearRecordedPieces(CardRole& hero, const s2c::HeroRecord& record);

/// The hero object of a record, wearing its recorded pieces, with its totals worked out as strengthOf weighs it,
/// with the main hero's chosen skills when it is one. Needs the game's tables.
std::shared_ptr<CardRole> weighedHero(const s2c::HeroRecord& record,
                                      const std::vector<LeadingSpell>& leadingSpells = {});

/// What a hero brings to a fight: its attribute totals by type, its power, and its effect rates by effect id (the
/// immunities, the extras it deals, the extras it receives) from its skills, pieces and line-up.
struct HeroStrength {
    std::map<int, double> attributes;
    long long power = 0;
    std::map<int, double> immune, effectActive, effectPassive;
};

/// The strength of a record's hero, with the main hero's chosen skills when it is one: in the line-up of a fight type
/// (the main one unless told) whose templates stand by position in lineupTemplates (its fates judged against them,
/// as the hero list's line-up power counts it), or on its own when that is empty. Team bonuses that other features
/// keep (assists, formation cards, the pet's loan) are not the record's: they count as far as the game's hero sources
/// answer them for that type (the stand-in's answer them while it weighs a player's line-up). Needs the game's tables.
HeroStrength strengthOf(const s2c::HeroRecord& record, const std::vector<LeadingSpell>& leadingSpells = {},
                        const std::vector<int>& lineupTemplates = {}, int fightType = 1);

/// What a computer fighter weighs by the same count as a hero: the power of its attributes and of its skill at its
/// level. A stage recommends the sum of its enemies'. Needs the game's tables.
long long npcPower(const data::NPCRow& npc);

}  // namespace nf::model
