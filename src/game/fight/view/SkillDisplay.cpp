/*
 * Turns the text cells of one skill display row into typed answers for the code that plays an
 * attack. A static lookup picks the row first; an object then wraps it and parses the cells afresh
 * on each call, keeping no cached values. Single cells distinguish an absent value from a zero,
 * while list cells are split on "|" and read by a position that counts from 1. Parallel lists
 * share that position, so effect i takes its time, type and offsets from entry i of their own
 * lists.
 */
#include "game/fight/view/SkillDisplay.h"

#include "game/data/BaseDataManager.h"
#include "game/data/LoginTables.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/StringUtil.h"

namespace nf::fight {

namespace {

// Text that toNumber can't read comes out absent, just like an empty cell; "0" is present with the
// value 0.
std::optional<double> present(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return data::toNumber(text);
}

// The early return guarantees that an empty cell means no entries, which entry() relies on before
// it calls front().
std::vector<std::string> listOf(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    for (std::string& piece : data::splitAll(text, "|")) out.push_back(std::move(piece));
    return out;
}

}  // namespace

// Keeps only the address, so the row must outlive this object; a temporary row would leave the
// pointer dangling.
SkillDisplay::SkillDisplay(const data::SkillDisplayRow& row) : row_(&row) {}

// With figure id "10123" and no row for displayId, k is 123: a normal attack tries row 123, a
// skill row 12301. A figure id that isn't a number goes straight to the fallback row. Callers must
// check for null before they build a SkillDisplay from the result.
const data::SkillDisplayRow* SkillDisplay::rowFor(int displayId, const std::string& figureId, bool normalAttack) {
    const auto& table = data::SkillDisplayData();
    if (const auto* row = table.objectByID(displayId)) return row;
    if (const auto figure = data::toNumber(figureId)) {
        const int k = int(*figure) - 10000;
        if (const auto* row = table.objectByID(normalAttack ? k : k * 100 + 1)) return row;
    }
    return table.objectByID(kFallbackRow);
}

// For skill 0 without a base row, the normal_attack id itself serves as the display id. Any other
// skill without a base row passes on 0, which normally leaves the choice to the hero's image.
const data::SkillDisplayRow* SkillDisplay::rowFor(const data::RoleRow& role, int skillId) {
    int display = skillId == 0 ? role.normal_attack : 0;
    if (const data::SkillRow* base = data::db().GetSkillBaseInfo(skillId == 0 ? role.normal_attack : skillId))
        display = base->display_id;
    return rowFor(display, role.image, skillId == 0);
}

std::string SkillDisplay::entry(const std::string& list, int i) {
    const auto items = listOf(list);
    if (items.empty()) return {};
    // The range test must come before the index: i of 0 or less would wrap to a huge size_t. For
    // "5|7", i = 2 gives "7", while i = 0 or 3 gives "5".
    if (i >= 1 && i <= int(items.size()) && !items[std::size_t(i - 1)].empty()) return items[std::size_t(i - 1)];
    return items.front();
}

// The fallback replaces an unreadable entry, not the first entry: "5|x" with i = 2 yields the
// fallback, while i = 3 yields 5.
double SkillDisplay::number(const std::string& list, int i, double fallback) {
    return data::toNumber(entry(list, i)).value_or(fallback);
}

// The cast drops the fraction, so "2.7" reads as 2; an absent cell stays nullopt and so differs
// from 0.
std::optional<int> SkillDisplay::remote() const {
    const auto v = present(row_->remote);
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}
std::optional<double> SkillDisplay::moveDistance() const { return present(row_->moveDistance); }
const std::string& SkillDisplay::beforeMoveAnim() const { return row_->beforeMoveAnim; }
bool SkillDisplay::needMoveSameRow() const { return row_->needMoveSameRow == 1; }
// Any readable number counts here, even "0", whereas needMoveSameRow() asks for exactly 1.
bool SkillDisplay::hasMoveCenter() const { return present(row_->needMoveCenter).has_value(); }
const std::string& SkillDisplay::attackAnim() const { return row_->attackAnim; }
std::optional<int> SkillDisplay::attackAnimMove() const {
    const auto v = present(row_->attackAnimMove);
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}
std::optional<int> SkillDisplay::zoomIn() const {
    const auto v = present(row_->zoomIn);
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}
int SkillDisplay::showBuffDelayTime() const { return row_->showBuffDelayTime; }

const std::string& SkillDisplay::xuliEff() const { return row_->xuliEff; }
std::vector<std::string> SkillDisplay::attackEffects() const { return listOf(row_->attackEff); }
// A time list with a single entry serves every effect, since later positions fall back to the
// first.
double SkillDisplay::attackEffTime(int i) const { return number(row_->attackEffTime, i); }
int SkillDisplay::attackEffType(int i) const { return int(number(row_->attackEffType, i)); }
float SkillDisplay::attackEffOffsetX(int i) const { return float(number(row_->attackEffOffsetX, i)); }
float SkillDisplay::attackEffOffsetY(int i) const { return float(number(row_->attackEffOffsetY, i)); }
// Mirroring of skill effects stops only at an explicit false.
bool SkillDisplay::attackRotation(int i) const { return entry(row_->attackRotation, i) != "false"; }

// Returns a reference, so the out-of-range case needs the static empty string. The table must name
// kHitMarks cells; a larger constant would leave null pointers at its end.
const std::string& SkillDisplay::hitMarkText(int n) const {
    const data::SkillDisplayRow& r = *row_;
    const std::string* marks[kHitMarks] = {&r.hitAnimTime1, &r.hitAnimTime2, &r.hitAnimTime3, &r.hitAnimTime4,
                                           &r.hitAnimTime5, &r.hitAnimTime6, &r.hitAnimTime7, &r.hitAnimTime8,
                                           &r.hitAnimTime9, &r.hitAnimTime10};
    static const std::string none;
    return n >= 1 && n <= kHitMarks ? *marks[n - 1] : none;
}

int SkillDisplay::hitCount() const {
    int count = 0;
    // Starting at -1 lets a first mark of 0 count. Marks 0, 300, 300 give 2 hits, because the
    // third does not rise.
    double before = -1;
    for (int n = 1; n <= kHitMarks; ++n) {
        const auto mark = present(hitMarkText(n));
        if (!mark || *mark < 0 || *mark <= before) break;
        before = *mark;
        ++count;
    }
    return count;
}

// Reads the cell without hitCount()'s order check, so a mark beyond the counted hits still returns
// its number; an absent one gives 0.
double SkillDisplay::hitMark(int n) const {
    if (n <= 0) return 0;
    return present(hitMarkText(n)).value_or(0);
}

std::vector<std::string> SkillDisplay::hitEffects() const { return listOf(row_->hitEff); }
double SkillDisplay::hitEffTime(int j) const { return number(row_->hitEffTime, j); }
int SkillDisplay::hitEffType(int j) const { return int(number(row_->hitEffType, j)); }
float SkillDisplay::hitEffOffsetX(int j) const { return float(number(row_->hitEffOffsetX, j)); }
float SkillDisplay::hitEffOffsetY(int j) const { return float(number(row_->hitEffOffsetY, j)); }

// For "1.5,2|0.8", target 1 with effect 2 gets 2, and target 2 with effect 2 gets 0.8. Target 3
// has no entry and uses the first, so its effect 1 gets 1.5.
float SkillDisplay::effectScale(int targetIndex, int j) const {
    // One entry per target ("|" between them); an entry is a number, or a ","-list of one scale per hit effect.
    const std::string e = entry(row_->effectScale, targetIndex);
    if (e.empty()) return 1;
    const auto scales = data::splitAll(e, ",");
    const std::string& pick = j >= 1 && j <= int(scales.size()) && !scales[std::size_t(j - 1)].empty()
                                  ? scales[std::size_t(j - 1)]
                                  : scales.front();
    // An unreadable scale becomes 1, the natural size, rather than 0, which would make the effect
    // vanish.
    return float(data::toNumber(pick).value_or(1));
}

// Indexed by target, unlike the hit effect's time, type and offsets, which go by effect; an empty
// cell gives true.
bool SkillDisplay::hitRotation(int targetIndex) const { return entry(row_->hitRotation, targetIndex) != "false"; }

std::vector<std::string> SkillDisplay::extraEffects() const { return listOf(row_->extraEff); }
double SkillDisplay::extraEffTime(int j) const { return number(row_->extraEffTime, j); }
int SkillDisplay::extraEffType(int j) const { return int(number(row_->extraEffType, j)); }
float SkillDisplay::extraEffOffsetX(int j) const { return float(number(row_->extraEffOffsetX, j)); }
float SkillDisplay::extraEffOffsetY(int j) const { return float(number(row_->extraEffOffsetY, j)); }
// Presence decides, so a cell of "0" also gives true.
bool SkillDisplay::extraShowHit() const { return present(row_->extraShowHit).has_value(); }
bool SkillDisplay::hitEffShowOnce() const { return row_->hitEffShowOnce != 0; }
// A shake of 0 is given (the field stays still); only an empty cell falls back to the melee or ranged shake.
std::optional<double> SkillDisplay::shake() const { return present(row_->shake); }

}  // namespace nf::fight
