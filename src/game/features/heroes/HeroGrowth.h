#pragma once
// The arithmetic of a hero's next growth step, for the screens that say what a step costs and gives before the
// player takes it: experience into levels, the experience pills a level needs, and the power a hero would have after
// a step, found by taking the step on the hero and undoing it.
#include <functional>
#include <vector>

#include "game/model/CardRoleManager.h"

namespace nf::heroes {

/// A level and the experience within it.
struct LevelAndExp {
    int level = 0;
    long long exp = 0;
    bool operator==(const LevelAndExp&) const = default;
};

/// Experience added at a level: whole levels while the experience covers them, up to the cap level; at the cap the
/// experience stops one short of the next level.
LevelAndExp levelAfterExperience(LevelAndExp from, long long added, int capLevel);

/// The experience a pill gives (0 for anything that is not a pill).
long long pillExperience(int itemId);

/// Pills from the bag, smallest first, enough for one more level (or all there are when they do not reach it).
std::vector<model::ItemCount> pillsForNextLevel(const model::CardRole& hero, const std::vector<model::ItemCount>& held);

/// The hero's power once change has been applied; undo then puts it back. The hero's totals are recomputed both ways.
long long powerAfter(model::CardRole& hero, const std::function<void(model::CardRole&)>& change,
                     const std::function<void(model::CardRole&)>& undo);

/// The power after one more star or skill star, one more level of a meridian point, or these levels and experience.
long long powerAfterStar(model::CardRole& hero);
long long powerAfterSkillStar(model::CardRole& hero);
long long powerAfterPoint(model::CardRole& hero, int position);
long long powerAfterLevel(model::CardRole& hero, int level);
long long powerAfterSkill(model::CardRole& hero, int skillId);
/// The power after one more quality, or with the qimen chart at this node and breach level.
long long powerAfterQuality(model::CardRole& hero);
long long powerAfterQimen(model::CardRole& hero, int nodeId, int breachLevel);

}  // namespace nf::heroes
