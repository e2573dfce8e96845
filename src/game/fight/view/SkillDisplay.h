#pragma once
// How one attack looks, read from its display row: list fields count from 1 and fall back to their first entry, an
// empty field is absent (which is not 0), and the effect scale is a number for every hit effect or a list with one
// scale per hit effect. Also the choice of the row for an attacker's normal attack or skill.
#include <optional>
#include <string>
#include <vector>

namespace nf::data {
struct RoleRow;
struct SkillDisplayRow;
}  // namespace nf::data

namespace nf::fight {

class SkillDisplay {
public:
    /// The row of last resort: every attack finds one.
    static constexpr int kFallbackRow = 9999;
    static constexpr int kHitMarks = 10;

    explicit SkillDisplay(const data::SkillDisplayRow& row);
    const data::SkillDisplayRow& row() const { return *row_; }

    /// The row of a display id, else the rows derived from the figure id (A - 10000 for a normal attack, (A -
    /// 10000) x 100 + 1 for a skill), else the fallback row; null only when even that is missing.
    static const data::SkillDisplayRow* rowFor(int displayId, const std::string& figureId, bool normalAttack);
    /// The row of a hero's skill (0: its normal attack), as the preload asks for it.
    static const data::SkillDisplayRow* rowFor(const data::RoleRow& role, int skillId);

    // The approach.
    std::optional<int> remote() const;
    std::optional<double> moveDistance() const;
    const std::string& beforeMoveAnim() const;
    bool needMoveSameRow() const;
    bool hasMoveCenter() const;
    const std::string& attackAnim() const;
    std::optional<int> attackAnimMove() const;
    std::optional<int> zoomIn() const;
    int showBuffDelayTime() const;

    // Charge and attack effects.
    const std::string& xuliEff() const;
    std::vector<std::string> attackEffects() const;
    double attackEffTime(int i) const;
    int attackEffType(int i) const;
    float attackEffOffsetX(int i) const;
    float attackEffOffsetY(int i) const;
    bool attackRotation(int i) const;

    // Hits.
    /// The hits of the marks: each mark given, not negative and above the one before; a bad mark ends the count.
    int hitCount() const;
    /// The mark of hit n (from 1), 0 for n 0.
    double hitMark(int n) const;
    std::vector<std::string> hitEffects() const;
    double hitEffTime(int j) const;
    int hitEffType(int j) const;
    float hitEffOffsetX(int j) const;
    float hitEffOffsetY(int j) const;
    float effectScale(int targetIndex, int j) const;
    bool hitRotation(int targetIndex) const;
    std::vector<std::string> extraEffects() const;
    double extraEffTime(int j) const;
    int extraEffType(int j) const;
    float extraEffOffsetX(int j) const;
    float extraEffOffsetY(int j) const;
    bool extraShowHit() const;
    bool hitEffShowOnce() const;
    std::optional<double> shake() const;

    /// Entry i (from 1) of a "|" list, else its first entry; empty when the list is empty.
    static std::string entry(const std::string& list, int i);
    /// The same as a number, fallback when the entry is empty or no number.
    static double number(const std::string& list, int i, double fallback = 0);

private:
    const std::string& hitMarkText(int n) const;
    const data::SkillDisplayRow* row_;
};

}  // namespace nf::fight
