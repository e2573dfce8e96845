// The examination's kinds with their check and actions, its grades, hero and line-up scores, gates and caches.
#include "game/features/examination/KaojiaoManager.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "game/common/AlertManager.h"
#include "game/data/CodexTables.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/features/tower/ClimbManager.h"
#include "game/model/MainPlayer.h"
#include "messages/examination.h"

namespace nf::examination {
namespace {

using Jump = void (KaojiaoManager::*)(const std::vector<std::int64_t>&, int, HeroGmId);
using GetWay = void (KaojiaoManager::*)(int, int, const std::vector<std::int64_t>&, int);
using Check = CheckResult (*)(KaojiaoManager&, HeroGmId, int);

/// One kind of the examination: its check and the three actions behind it (a one-key action is started through
/// triggerOneKeyFunc, which knows what each one works on).
struct KindRow {
    // The pair this row answers to. kindRow finds a row by its position and never compares these
    // two numbers, so they have to agree with where the row stands in the table.
    int type, kind;
    // A plain function pointer shared by every category; checks that do not depend on the line-up
    // mode are wrapped so that they ignore the third argument.
    Check check;
    Jump go;
    bool oneKey;
    // Null for a kind with no get action (2.2, 3.1 and 3.7); huoquFunc tests it before calling.
    GetWay huoqu;
};

// Wraps a member check in a lambda without captures, which converts to the Check pointer. This
// form drops the mode, so the result of such a check depends only on the hero and the manager's
// state.
#define NF_CHECK(fn) [](KaojiaoManager& m, HeroGmId id, int) { return m.fn(id); }
// The same wrapper for checks that need the mode; the rows of categories 4 and 5 use it.
#define NF_CHECK_MODE(fn) [](KaojiaoManager& m, HeroGmId id, int mode) { return m.fn(id, mode); }
using K = KaojiaoManager;

// Rows must stay sorted by type, then by kind, without gaps, because kindRow computes an index
// instead of searching. Adding or removing a row means changing kKindCounts for its category too;
// otherwise every later category reads the wrong rows.
const KindRow kKinds[] = {
    {1, 1, NF_CHECK(checkDengji), &K::goRoleDengji, true, &K::goHuoquDengji},
    {1, 2, NF_CHECK(checkXiahunTupo), &K::goRoleTupo, true, &K::goHuoquXiahun},
    {1, 3, NF_CHECK(checkWuxue), &K::goRole, true, &K::goHuoquWuxue},
    {1, 4, NF_CHECK(checkWuxueChongshu), &K::goRole, true, &K::goHuoquWuxue},
    {1, 5, NF_CHECK(checkJineng), &K::goRoleJineng, true, &K::goHuoquRoleDengji},
    {1, 6, NF_CHECK(checkJingmaiChongxue), &K::goJingmaiChongxue, true, &K::goHuoquJingmaiChongxue},
    {1, 7, NF_CHECK(checkJingmaiTupo), &K::goJingmaiTupo, false, &K::goHuoquJingmaiTupo},
    {1, 8, NF_CHECK(checkLianti), &K::goLianti, false, &K::goHuoquXiahun},
    {1, 9, NF_CHECK(checkQimendun), &K::goQimendun, true, &K::goHuoquJingmaiChongxue},
    {1, 10, NF_CHECK(checkQihe), &K::goQihe, false, &K::goHuoquQihe},
    {1, 11, NF_CHECK(checkQianxiu), &K::goQianxiu, false, &K::goHuoquQianxiu},
    {2, 1, NF_CHECK(checkGenghuanZhuangbei), &K::goGenghuanZhuangbei, true, &K::goHuoquEquipQuality},
    {2, 2, NF_CHECK(checkGenghuanYuanfenZhuangbei), &K::goGenghuanZhuangbei, false, nullptr},
    {2, 3, NF_CHECK(checkEquipQianghua), &K::goEquipXiangqian, true, &K::goHuoquQianghua},
    {2, 4, NF_CHECK(checkEquipShengxing), &K::goEquipXiangqian, false, &K::goHuoquDengji},
    {2, 5, NF_CHECK(checkEquipTupo), &K::goEquipXiangqian, false, &K::goHuoquJingmaiTupo},
    {2, 6, NF_CHECK(checkEquipJinglian), &K::goEquipXiangqian, false, &K::goHuoquJinglian},
    {2, 7, NF_CHECK(checkEquipChongzhu), &K::goEquipXiangqian, false, &K::goHuoquChongzhu},
    {2, 8, NF_CHECK(checkEquipXiangqian), &K::goEquipXiangqian, false, &K::goHuoquEquipXiangqian},
    {2, 9, NF_CHECK(checkEquipShengjie), &K::goEquipXiangqian, false, &K::goHuoquEquipShengjie},
    {3, 1, NF_CHECK(checkGenghuanTianshu), &K::goGenghuanTianshu, false, nullptr},
    {3, 2, NF_CHECK(checkGenghuanTianshu2), &K::goGenghuanTianshu, false, &K::goHuoquTianshu},
    {3, 3, NF_CHECK(checkXiangqianJingyao), &K::goTianshuShengchong, true, &K::goHuoquJingyao},
    {3, 4, NF_CHECK(checkTianshuTupo), &K::goTianshuTupo, false, &K::goHuoquTianshuTupo},
    {3, 5, NF_CHECK(checkTianshuShengchong), &K::goTianshuShengchong, true, &K::goHuoquTianshuTupo},
    {3, 6, NF_CHECK(checkTianshuYanxiu), &K::goTianshuYanxiu, false, &K::goHuoquTianshuYanxiu},
    {3, 7, NF_CHECK(checkTianshuCanWu), &K::goTianshuCanWu, false, nullptr},
    {4, 1, NF_CHECK_MODE(checkZhenfaEquip), &K::goGenghuanZhenfa, true, &K::goHuoquZhenfa},
    {4, 2, NF_CHECK_MODE(checkZhenfaQianghua), &K::goZhenfaQianghua, false, &K::goHuoquZhenfa},
    {4, 3, NF_CHECK_MODE(checkZhenfaTupo), &K::goZhenfaTupo, true, &K::goHuoquZhenfa},
    {4, 4, NF_CHECK_MODE(checkZhenfaTuiYan), &K::goZhenfaTuiYan, false, &K::goHuoquZhenfa},
    {5, 1, NF_CHECK_MODE(checkEudemonQuality), &K::goGenghuanEudemonAdd, false, &K::goHuoquEudemon},
    {5, 2, NF_CHECK_MODE(checkEudemonTupo), &K::goGenghuanEudemonTuPo, false, &K::goHuoquEudemon},
    {5, 3, NF_CHECK_MODE(checkEudemonTrain), &K::goGenghuanEudemonTrain, false, &K::goHuoquEudemon},
};
#undef NF_CHECK
#undef NF_CHECK_MODE

// Indexed directly by category number, so slot 0 is only a filler. The other counts add up to the
// 34 rows of kKinds.
constexpr int kKindCounts[kCategories + 1] = {0, 11, 9, 7, 4, 3};
constexpr int kMeridianBreachKind = 7;  // hero growth: acupoint breakthroughs open with the tower
constexpr int kTowerFloorGate = 100;
constexpr int kGuildLevelGate = 2;

// Turns a type and kind into a row of kKinds, or null when either is out of range. The type is
// tested before it indexes kKindCounts, so the order of these conditions matters.
const KindRow* kindRow(int type, int kind) {
    if (type < 1 || type > kCategories || kind < 1 || kind > kKindCounts[type]) return nullptr;
    int index = 0;
    // Skips the rows of the earlier categories. For type 3, kind 2 that is 11 + 9 = 20, and 20 + 2
    // - 1 gives index 21, the second row of category 3.
    for (int t = 1; t < type; ++t) index += kKindCounts[t];
    return &kKinds[index + kind - 1];
}

// Fetches the configuration row that holds a kind's thresholds, weight and opening levels. Scoring
// cannot go on without it, so a gap in the table throws and names the pair instead of returning
// null.
const data::PowerCompareRow& rowOf(int type, int kind) {
    const data::PowerCompareRow* row = data::PowerCompareData().getItemByTypeAndKind(type, kind);
    if (!row)
        throw std::runtime_error("PowerCompareData has no row for " + std::to_string(type) + "." +
                                 std::to_string(kind));
    return *row;
}

int playerLevel() { return the<model::MainPlayer>().getLevel(); }

// Counts as floor 0 while no climb manager is registered, which keeps the gates that need
// kTowerFloorGate closed.
int towerFloor() {
    auto* climb = Game::current().find<tower::ClimbManager>();
    return climb ? climb->getClimbFloorNum() : 0;
}

}  // namespace

// Gives 0 for an unknown category, so loops from 1 up to this count simply do not run.
int kindCount(int category) { return category >= 1 && category <= kCategories ? kKindCounts[category] : 0; }

// Reads the leading number of a configuration text: "12.5" gives 12.5, "12abc" gives 12, and an
// empty text or one that does not start with a number gives 0.
double numberOf(std::string_view text) {
    if (text.empty()) return 0;
    // strtod needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string s(text);
    char* end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    // strtod leaves end at the start when it could convert nothing.
    return end == s.c_str() ? 0 : value;
}

// Whole percent, rounded down, so a threshold is met only once it is fully reached: 2 of 3 gives
// 66, not 67.
double percentOf(double cur, double max) {
    const double quotient = cur / max;  // x/0 is infinite, 0/0 NaN
    return std::floor(quotient * 100);
}

// Grades summed progress by the row's score_type: 0 is not graded, 1 compares the points still
// missing, 2 compares the percentage reached, and any other value gets the lowest grade.
// Thresholds are tried from the best grade down and the first match wins, so score1 to score3
// should rise for type 1 and fall for type 2.
std::optional<EnumScoreLevel> gradeOf(const data::PowerCompareRow& row, ScoreSums sums, int heroes) {
    if (row.score_type == 0) return std::nullopt;
    double t1 = numberOf(row.score1), t2 = numberOf(row.score2), t3 = numberOf(row.score3);
    if (row.score_type == 1) {
        // The thresholds are written per hero here, while the sums cover the whole line-up. With
        // score1 = 2 and 5 heroes the top grade allows a gap of 10, so 92 of 100 passes with its
        // gap of 8.
        if (numberOf(row.mul_role) == 1) {
            t1 *= heroes;
            t2 *= heroes;
            t3 *= heroes;
        }
        // A current value above the maximum makes the gap negative, which still passes any
        // threshold of 0 or more.
        const double gap = sums.max - sums.cur;
        if (gap <= t1) return EnumScoreLevel::JUELUN;
        if (gap <= t2) return EnumScoreLevel::ZHUOYUE;
        if (gap <= t3) return EnumScoreLevel::JIECHU;
        return EnumScoreLevel::PINGFAN;
    }
    if (row.score_type == 2) {
        // With both sums 0 this is NaN, every comparison below is false, and the result is the
        // lowest grade.
        const double p = percentOf(sums.cur, sums.max);
        if (p >= t1) return EnumScoreLevel::JUELUN;
        if (p >= t2) return EnumScoreLevel::ZHUOYUE;
        if (p >= t3) return EnumScoreLevel::JIECHU;
        return EnumScoreLevel::PINGFAN;
    }
    return EnumScoreLevel::PINGFAN;
}

// Grades a whole category. The constants are divided by 100, so the argument is a fraction such as
// getTeamDaxiangProcess returns, not the 0 to 100 figure of getTotalProcess: a constant of 80 is
// reached at 0.8.
EnumScoreLevel getDaxiangPingfen(double percent) {
    const auto& constants = data::ConstantData();
    if (percent >= constants.getValue("PowerCompareFormula3") / 100) return EnumScoreLevel::JUELUN;
    if (percent >= constants.getValue("PowerCompareFormula2") / 100) return EnumScoreLevel::ZHUOYUE;
    if (percent >= constants.getValue("PowerCompareFormula1") / 100) return EnumScoreLevel::JIECHU;
    return EnumScoreLevel::PINGFAN;
}

KaojiaoManager::KaojiaoManager() {
    // Indexing alone creates an empty hero map for each kind of the first three categories.
    // Categories 4 and 5 get theirs when setStatus first writes to them.
    for (int type = 1; type <= 3; ++type)
        for (int kind = 1; kind <= kKindCounts[type]; ++kind) statusTab[type][kind];
}

// --- dispatch -----------------------------------------------------------------------------------------------------

std::optional<CheckResult> KaojiaoManager::checkByTypeAndKind(std::optional<int> type, std::optional<int> kind,
                                                              std::optional<HeroGmId> gmId, int mode) {
    // An empty result means that no check was run, because an argument is missing or the kind is
    // unknown. It is distinct from a check that ran and found nothing to report.
    if (!type || !kind || !gmId) return std::nullopt;
    const KindRow* row = kindRow(*type, *kind);
    if (!row) return std::nullopt;
    return row->check(*this, *gmId, mode);
}

// Shortcut for category 1 that turns "no such kind" into a default CheckResult. The mode passed on
// has no effect, since the checks of categories 1 to 3 are wrapped without it.
CheckResult KaojiaoManager::checkChengzhang(int kind, HeroGmId gmId) {
    return checkByTypeAndKind(1, kind, gmId, kSingle).value_or(CheckResult{});
}
CheckResult KaojiaoManager::checkEquip(int kind, HeroGmId gmId) {
    return checkByTypeAndKind(2, kind, gmId, kSingle).value_or(CheckResult{});
}
CheckResult KaojiaoManager::checkTianshu(int kind, HeroGmId gmId) {
    return checkByTypeAndKind(3, kind, gmId, kSingle).value_or(CheckResult{});
}
// Unlike the shortcuts for the first three categories, this one and checkEudemon hand on the
// caller's mode, because their checks read it.
CheckResult KaojiaoManager::checkZhenfa(int kind, HeroGmId gmId, int mode) {
    return checkByTypeAndKind(4, kind, gmId, mode).value_or(CheckResult{});
}
CheckResult KaojiaoManager::checkEudemon(int kind, HeroGmId gmId, int mode) {
    return checkByTypeAndKind(5, kind, gmId, mode).value_or(CheckResult{});
}

// --- grades -------------------------------------------------------------------------------------------------------

std::optional<EnumScoreLevel> KaojiaoManager::checkTeamScore(const data::PowerCompareRow& row, ScoreSums sums,
                                                             const std::vector<HeroGmId>& list) const {
    // The list only supplies the number of heroes by which gradeOf multiplies per-hero thresholds.
    return gradeOf(row, sums, static_cast<int>(list.size()));
}

// Grades one kind over a line-up by summing each hero's current and maximum values, and counts the
// heroes who can improve it now. Check results are kept in checkTab and reused until resetCacheTab
// or dropCaches clears them, so a change in a hero's growth shows only after one of those calls.
std::pair<std::optional<EnumScoreLevel>, int> KaojiaoManager::teamGrade(int type, int kind,
                                                                        const std::vector<HeroGmId>& list, int mode) {
    const data::PowerCompareRow& row = rowOf(type, kind);
    const bool skyBookWear = type == 3 && kind == static_cast<int>(EnumTianshuType::TYPE_GENGHUAN_TIANSHU);
    // Ungraded kinds outside category 3 get the lowest grade without running a check. An ungraded
    // kind of category 3 goes on, so its improvable heroes are still counted while its grade comes
    // back empty.
    if (type != 3 && row.score_type == 0) return {EnumScoreLevel::PINGFAN, 0};
    if (skyBookWear && !list.empty()) return {EnumScoreLevel::PINGFAN, 0};
    ScoreSums sums;
    int canImprove = 0;
    for (const HeroGmId hero : list) {
        // Entries are stored per category, then kind, then hero, which lets resetCacheTab drop one
        // category and keep the rest.
        auto& cached = checkTab[type][kind];
        auto it = cached.find(hero);
        if (it == cached.end()) {
            // A default result is cached too, so a hero is not checked again on the next call.
            const auto result = checkByTypeAndKind(type, kind, hero, mode).value_or(CheckResult{});
            it = cached.emplace(hero, std::make_pair(result.bCanImprove, result.record)).first;
        }
        // A kind that gives no scored pair adds nothing (its row is not graded).
        if (it->second.second) {
            sums.cur += it->second.second->cur1.value_or(0);
            sums.max += it->second.second->max1.value_or(0);
        }
        // Counted apart from the sums: a hero whose check gave no record can still be improvable.
        if (it->second.first) ++canImprove;
    }
    return {checkTeamScore(row, sums, list), canImprove};
}

std::pair<std::optional<EnumScoreLevel>, int> KaojiaoManager::lineupThingGrade(int type, int kind,
                                                                               const std::vector<HeroGmId>& list,
                                                                               int mode) {
    // The card and pet belong to a line-up: one check with a stand-in hero id, graded over the whole list.
    constexpr HeroGmId kStandIn = 1;
    // checkByTypeAndKind refuses to run without a hero id, so some id has to be passed. Nothing is
    // cached here; the check runs on each call.
    const auto result = checkByTypeAndKind(type, kind, kStandIn, mode).value_or(CheckResult{});
    ScoreSums sums;
    if (result.record) sums = {result.record->cur1.value_or(0), result.record->max1.value_or(0)};
    // The list size still matters, as it multiplies the thresholds of rows whose mul_role is 1.
    // The count is fixed at 0 because no single hero is examined.
    return {checkTeamScore(rowOf(type, kind), sums, list), 0};
}

std::pair<std::optional<EnumScoreLevel>, int> KaojiaoManager::checkTeamChengzhang(int kind,
                                                                                  const std::vector<HeroGmId>& list,
                                                                                  int mode) {
    return teamGrade(1, kind, list, mode);
}
std::pair<std::optional<EnumScoreLevel>, int> KaojiaoManager::checkTeamEquip(int kind,
                                                                             const std::vector<HeroGmId>& list,
                                                                             int mode) {
    return teamGrade(2, kind, list, mode);
}
std::pair<std::optional<EnumScoreLevel>, int> KaojiaoManager::checkTeamTianshu(int kind,
                                                                               const std::vector<HeroGmId>& list,
                                                                               int mode) {
    return teamGrade(3, kind, list, mode);
}
std::pair<std::optional<EnumScoreLevel>, int> KaojiaoManager::checkTeamZhenfa(int kind,
                                                                              const std::vector<HeroGmId>& list,
                                                                              int mode) {
    return lineupThingGrade(4, kind, list, mode);
}
std::pair<std::optional<EnumScoreLevel>, int> KaojiaoManager::checkTeamEudemon(int kind,
                                                                               const std::vector<HeroGmId>& list,
                                                                               int mode) {
    return lineupThingGrade(5, kind, list, mode);
}

std::pair<std::optional<EnumScoreLevel>, int> KaojiaoManager::checkTeam(int type, int kind,
                                                                        const std::vector<HeroGmId>& list, int mode) {
    // Categories 4 and 5 are graded once for the line-up, the lower ones hero by hero.
    if (type >= 4) return lineupThingGrade(type, kind, list, mode);
    return teamGrade(type, kind, list, mode);
}

// --- scores -------------------------------------------------------------------------------------------------------

double KaojiaoManager::scale() {
    // The constant's "no value" is its absence, not 0.
    const std::string& written = data::ConstantData().getText("PowerCompareCalculate1");
    // A written 0, or a text that is not a number, yields 0 and not the default; the progress
    // methods guard their division against that.
    return written.empty() ? kDefaultScale : numberOf(written);
}

// Leaves out ungraded kinds, as weightedScore does when it adds up its own weights.
double KaojiaoManager::getTotalWeightByType(int type) const {
    double total = 0;
    for (int kind = 1; kind <= kindCount(type); ++kind) {
        const data::PowerCompareRow& row = rowOf(type, kind);
        if (row.score_type != 0) total += row.weight;
    }
    return total;
}

double weightedScore(const std::vector<ScoredKind>& kinds, double c) {
    double weights = 0;
    for (const ScoredKind& k : kinds)
        if (k.row && k.row->score_type != 0) weights += k.row->weight;
    // Nothing graded means nothing to divide by, so the score is 0.
    if (weights == 0) return 0;
    double score = 0;
    for (const ScoredKind& k : kinds) {
        if (!k.row || k.row->score_type == 0) continue;
        // A graded kind without a record or with a maximum of 0 keeps this 0 while its weight
        // stays in the total, so it lowers the score. The cap at 1 keeps an overfilled kind from
        // making up for another.
        double ratio = 0;
        if (k.record && k.record->max1 && *k.record->max1 != 0)
            ratio = std::min(1.0, k.record->cur1.value_or(0) / *k.record->max1);
        score += ratio * (k.row->weight / weights) * c;
    }
    return score;
}

// Scores one hero in one category by running every check of that category afresh; it does not read
// checkTab. The result is at most scale() as long as the weights are not negative.
double KaojiaoManager::getRoleScore(int type, HeroGmId gmId, int mode) {
    std::vector<ScoredKind> kinds;
    for (int kind = 1; kind <= kindCount(type); ++kind) {
        const auto result = checkByTypeAndKind(type, kind, gmId, mode);
        kinds.push_back({&rowOf(type, kind), result ? result->record : std::nullopt});
    }
    return weightedScore(kinds, scale());
}

// Adds up the heroes' scores for a category, computing a hero's score only when roleScoreTab has
// none. Like checkTab, it needs resetCacheTab or dropCaches after a growth change. A hero listed
// twice is added twice.
double KaojiaoManager::getTeamDaxiangScore(int type, const std::vector<HeroGmId>& list, int mode) {
    double total = 0;
    auto& cached = roleScoreTab[type];
    for (const HeroGmId hero : list) {
        auto it = cached.find(hero);
        if (it == cached.end()) it = cached.emplace(hero, getRoleScore(type, hero, mode)).first;
        total += it->second;
    }
    return total;
}

// Share of the highest possible category score, as a fraction: with a scale of 100, 5 heroes and a
// score of 350 it is 350 / 500 = 0.7.
double KaojiaoManager::getTeamDaxiangProcess(int type, const std::vector<HeroGmId>& list) {
    // Without a mode the formation and pet checks take the double line-ups.
    const double denominator = scale() * static_cast<double>(list.size());
    const double score = getTeamDaxiangScore(type, list, kDouble);
    return denominator == 0 ? 0 : score / denominator;
}

double KaojiaoManager::getTotalScore(const std::vector<HeroGmId>& list, int mode) {
    double total = 0;
    for (int type = 1; type <= kCategories; ++type) {
        // Besides adding to the total, each category's sum is left in scoreTab, overwriting that
        // of the previous call.
        scoreTab[type] = getTeamDaxiangScore(type, list, mode);
        total += scoreTab[type];
    }
    return total;
}

// Turns a rating from getTotalScore into a percentage over all categories. With a scale of 100 and
// 5 heroes the maximum is 100 * 5 * 5 = 2500, so a rating of 1250 gives 50.
double KaojiaoManager::getTotalProcess(const std::vector<HeroGmId>& list, double rating) const {
    // An empty line-up has no progress to show: 0 rather than a division by zero.
    const double denominator = scale() * static_cast<double>(list.size()) * kCategories;
    return denominator == 0 ? 0 : rating / denominator * 100;
}

// --- gates --------------------------------------------------------------------------------------------------------

bool KaojiaoManager::checkLevel(const data::PowerCompareRow& row) const {
    // This kind opens by tower floor alone; the level in its row is not consulted.
    if (row.type == 1 && row.kind == kMeridianBreachKind) return towerFloor() >= kTowerFloorGate;
    return playerLevel() >= row.level1;
}

bool KaojiaoManager::checkHuoquLevel(const data::PowerCompareRow& row) const {
    if (row.type == 1 && row.kind == kMeridianBreachKind) return towerFloor() >= kTowerFloorGate;
    // The level is not enough: the row must also have whether_have set to 1.
    return playerLevel() >= row.level2 && row.whether_have == 1;
}

// Decides whether the place a kind's materials come from is open. The special cases return early,
// so way_level counts only for kinds that none of them settles.
bool KaojiaoManager::checkGetWayLevel(const data::PowerCompareRow& row) const {
    if ((row.type == 1 && row.kind == kMeridianBreachKind) || (row.type == 2 && row.kind == 5))
        return towerFloor() >= kTowerFloorGate;
    // These two kinds share one get action in kKinds, and so one guild condition.
    if (row.type == 3 && (row.kind == 4 || row.kind == 5)) {
        auto* guild = Game::current().find<guild::FactionManager>();
        // No guild manager, or no guild information yet, counts as closed. The tests run left to
        // right, so the level is read only once both exist.
        return guild && guild->factionInfo && guild->factionInfo->level >= kGuildLevelGate;
    }
    if (row.type == 2 && row.kind == 7) {
        auto* tournament = Game::current().find<tournaments::MultiServerFightManager>();
        return tournament && tournament->getActivityState() != 0;
    }
    // Only a closed switch decides here; with it open, category 5 still has to reach way_level
    // below.
    if (row.type == 5 && !the<model::MainPlayer>().getServerSwitchStatue(data::ServerSwitchType::Eudemon)) return false;
    return playerLevel() >= row.way_level;
}

// Without a hero there is no key to store under, so the call does nothing.
void KaojiaoManager::setStatus(int type, int kind, int value, std::optional<HeroGmId> gmId) {
    if (gmId) statusTab[type][kind][*gmId] = value;
}

// Looks up level by level with find, because indexing would insert entries and cannot be used in a
// const method. An empty result means nothing was stored, which differs from a stored 0.
std::optional<int> KaojiaoManager::getStatus(int type, int kind, HeroGmId gmId) const {
    const auto t = statusTab.find(type);
    if (t == statusTab.end()) return std::nullopt;
    const auto k = t->second.find(kind);
    if (k == t->second.end()) return std::nullopt;
    const auto h = k->second.find(gmId);
    return h == k->second.end() ? std::nullopt : std::optional<int>(h->second);
}

// --- actions by kind ----------------------------------------------------------------------------------------------

bool KaojiaoManager::hasOneKeyFunc(int type, int kind) const {
    const KindRow* row = kindRow(type, kind);
    return row && row->oneKey;
}

void KaojiaoManager::goFunc(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType,
                            HeroGmId gmId) {
    // An unknown kind or a row without an action is silently ignored, so callers need not test the
    // pair first.
    if (const KindRow* row = kindRow(type, kind); row && row->go) (this->*row->go)(funcData, fightType, gmId);
}

void KaojiaoManager::huoquFunc(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType) {
    if (const KindRow* row = kindRow(type, kind); row && row->huoqu)
        (this->*row->huoqu)(type, kind, funcData, fightType);
}

// --- opening and caches -------------------------------------------------------------------------------------------

void KaojiaoManager::openKaojiaoLayer() {
    auto& alerts = the<AlertManager>();
    // The layer is queued first and show() then works on the queue, so these two calls keep this
    // order.
    alerts.addLayerToQueueAndCacheByFile(kKaojiaoLayer, LayerMode::BlockAndGray);
    alerts.show();
    send(c2s::POWER_EXAM_LOG_REQUEST{});
}

// Forgets the hero scores and check results of one category. Both have to go together, or the
// ratings and the grades would rest on different states of the heroes.
void KaojiaoManager::resetCacheTab(int type) {
    roleScoreTab[type].clear();
    checkTab[type].clear();
}

// Clears the same two caches for every category. statusTab and scoreTab are left as they are.
void KaojiaoManager::dropCaches() {
    roleScoreTab.clear();
    checkTab.clear();
}

}  // namespace nf::examination
