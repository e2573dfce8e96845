/*
 * Holds an editable copy of one strategy in which slots count from 1 and a hero id of 0 means
 * empty. The constructor pads the cast order to nine entries, so the base methods can index it
 * directly, while the conditional list grows only when a slot is first written. Slot numbers are
 * checked before use, and a bad one throws std::out_of_range. The two queries at the end judge the
 * copy without changing it.
 */
#include "game/fight/strategy/StrategyDraft.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace nf::fight {

namespace {

void checkSlot(int slot, int count) {
    if (slot < 1 || slot > count) throw std::out_of_range("strategy slot " + std::to_string(slot));
}

}  // namespace

StrategyDraft::StrategyDraft(int strategyType, const CustomSkillInfo* stored) {
    if (stored) info_ = *stored;
    info_.strategyType = stored ? stored->strategyType : strategyType;
    cellMax_ = strategyType == StrategyType_CHUANGZHEN ? kTrialSpecialSlots : kSpecialSlots;
    // Stored lists are compact: they fill the first slots.
    info_.baseOrder.resize(kBaseSlots, 0);
    // Only an overlong list is cut, to 7 entries; a shorter one stays short, and specialAt answers
    // null past its end.
    if (int(info_.specialOrder.size()) > kTrialSpecialSlots) info_.specialOrder.resize(kTrialSpecialSlots);
}

int StrategyDraft::baseAt(int slot) const {
    checkSlot(slot, kBaseSlots);
    return info_.baseOrder[std::size_t(slot - 1)];
}

std::optional<int> StrategyDraft::firstEmptyBase() const {
    for (int slot = 1; slot <= kBaseSlots; ++slot)
        if (baseAt(slot) == 0) return slot;
    return std::nullopt;
}

bool StrategyDraft::addToBase(int roleId) {
    const auto slot = firstEmptyBase();
    if (!slot) return false;
    info_.baseOrder[std::size_t(*slot - 1)] = roleId;
    return true;
}

void StrategyDraft::clearBase(int slot) {
    checkSlot(slot, kBaseSlots);
    info_.baseOrder[std::size_t(slot - 1)] = 0;
}

void StrategyDraft::swapBase(int from, int to) {
    checkSlot(from, kBaseSlots);
    checkSlot(to, kBaseSlots);
    std::swap(info_.baseOrder[std::size_t(from - 1)], info_.baseOrder[std::size_t(to - 1)]);
}

const SpecialOrderInfo* StrategyDraft::specialAt(int slot) const {
    checkSlot(slot, cellMax_);
    return slot <= int(info_.specialOrder.size()) ? &info_.specialOrder[std::size_t(slot - 1)] : nullptr;
}

SpecialOrderInfo& StrategyDraft::special(int slot) {
    checkSlot(slot, cellMax_);
    // Writing slot 4 of a two-entry list makes entries 3 and 4, entry 3 with its defaults. Growing
    // may move the entries, so a pointer from specialAt must not be kept across a change.
    if (int(info_.specialOrder.size()) < slot) info_.specialOrder.resize(std::size_t(slot));
    return info_.specialOrder[std::size_t(slot - 1)];
}

void StrategyDraft::setSpecialHero(int slot, int roleId) { special(slot).roleId = roleId; }

void StrategyDraft::setCondition(int slot, int type) {
    SpecialOrderInfo& s = special(slot);
    s.specialOrderType = type;
    s.percentNum = kStartPercent;
}

// Out-of-range input is pulled to the nearest end: 130 is stored as 100, -5 as 0.
void StrategyDraft::setPercent(int slot, int percent) { special(slot).percentNum = std::clamp(percent, 0, 100); }

void StrategyDraft::setCheckBox(int slot, bool on) { special(slot).isCheckBox = on; }

bool StrategyDraft::namesMissingHero(const std::set<int>& lineUp) const {
    // An empty slot holds 0 and does not count as missing.
    const auto missing = [&](int id) { return id != 0 && !lineUp.count(id); };
    if (std::any_of(info_.baseOrder.begin(), info_.baseOrder.end(), missing)) return true;
    return std::any_of(info_.specialOrder.begin(), info_.specialOrder.end(),
                       [&](const SpecialOrderInfo& s) { return missing(s.roleId); });
}

bool StrategyDraft::checkNeedShowTips() const {
    if (!info_.isUse) return false;
    const bool anyBase = std::any_of(info_.baseOrder.begin(), info_.baseOrder.end(), [](int id) { return id != 0; });
    // A conditional slot counts only with both a hero and a condition; either one alone casts
    // nothing.
    const bool anySlot =
        std::any_of(info_.specialOrder.begin(), info_.specialOrder.end(),
                    [](const SpecialOrderInfo& s) { return s.roleId != 0 && s.specialOrderType != 0; });
    return !anyBase && !anySlot;
}

}  // namespace nf::fight
