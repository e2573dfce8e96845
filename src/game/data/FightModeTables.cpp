/*
 * Turns the mode tables' text and rows into lookups and answers the modes' rule questions from
 * them. The finish() methods parse a row's text into vectors and ClimbRuleTable::bind groups rows
 * by type and stage; both must run before the queries, since an unfilled openTable reads as always
 * open and an unfilled RuleMap as no suppression. The peak functions work on any window list.
 */
#include "game/data/FightModeTables.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "framework/core/Log.h"
#include "game/data/BaseDataManager.h"
#include "game/data/QualityUtil.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<ClimbRuleTable, MoHeYaTable, BattleLimitedTable, PeakTable> fightModeStartTables;
}  // namespace

// Type 1 takes its text from attribute_percent and ignores value; the other types put value into a
// fixed sentence.
std::optional<std::string> BattleLimitedRow::getDescribe() const {
    const std::string v = shortNumber(value);
    switch (type) {
        case 1: {
            std::string text = "战斗中，我方所有侠客";
            bool first = true;
            for (const auto& [id, change] : GetAttrByString(attribute_percent)) {
                // Two changes read apart: "防御降低5，气血加成降低6%", not run together.
                if (!first) text += "，";
                first = false;
                // Floor the signed change first: -550 is -6 before its sign is dropped.
                const double amount = std::abs(std::floor(change / 100));
                text += textAt("AttributeTypeStr", id) + (change > 0 ? "增加" : "降低") + shortNumber(amount) +
                        (isPercentAttr(id) ? "%" : "");
            }
            return text + "下通关";
        }
        case 2:
            return "在" + v + "回合内通关";
        case 3:
            return "上阵侠客存活至少" + v + "个通关";
        case 4:
            return "我方侠客技能怒气消耗增加" + v + "点下通关";
        case 5:
            return "我方所有侠客以" + v + "%以上血量通关";
        case 6:
            return "战斗中使用技能不超过" + v + "次下通关";
        default:
            return std::nullopt;
    }
}

void ClimbRuleTable::bind(BaseDataManager&) {
    // The map holds pointers into the table's own rows, so a new bind must drop the old ones
    // first.
    RuleMap.clear();
    for (const ClimbRuleRow& row : *this) RuleMap[row.type][row.mountId].push_back(&row);
}

const ClimbRuleRow* ClimbRuleTable::getRuleDataByType(int type, int mountId, double ratio) const {
    const auto byType = RuleMap.find(type);
    if (byType == RuleMap.end()) return nullptr;
    const auto steps = byType->second.find(mountId);
    if (steps == byType->second.end()) {
        // Only an unknown stage of a known type is logged; a type without any rows returns
        // quietly.
        logWarning("配表没有 ID=" + std::to_string(mountId));
        return nullptr;
    }
    const ClimbRuleRow* best = nullptr;
    // Starting at 0 means a step with a negative deviation never matches. With steps 0.5 and 0.8,
    // a ratio of 0.9 picks 0.8, 0.6 picks 0.5 and 0.4 picks none.
    double bestDeviation = 0;
    for (const ClimbRuleRow* step : steps->second) {
        if (step->deviation <= ratio && step->deviation >= bestDeviation) {
            best = step;
            bestDeviation = step->deviation;
        }
    }
    return best;
}

Suppression ClimbRuleTable::suppress(int type, int mountId, double ratio, bool actorIsEnemy, bool targetIsEnemy) const {
    if (actorIsEnemy == targetIsEnemy || ratio >= 1) return {};
    const ClimbRuleRow* row = getRuleDataByType(type, mountId, ratio);
    if (!row) return {};
    // The table's attack values are changes added to 1, so -0.3 makes a factor of 0.7. The default
    // result, factor 1 and rate 0, changes nothing.
    if (actorIsEnemy) return {1 + row->npc_atk, row->npc_buff_rate};
    return {1 + row->user_atk, row->user_buff_rate};
}

void MoHeYaRow::finish() {
    // Pieces that are no number are skipped; a text with none leaves the list empty, and the stage
    // is open every day.
    for (const auto& day : stringToNumberTable(open_date, ","))
        if (day) openTable.push_back(static_cast<int>(*day));
}

bool MoHeYaRow::isOpen(double t) const {
    if (openTable.empty()) return true;
    int weekday = std::stoi(GetCorrectDate("%w", t));
    if (weekday == 0) weekday = 7;  // Sunday
    for (int day : openTable)
        if (day == weekday) return true;
    return false;
}

bool MoHeYaRow::isOpen() const { return isOpen(GetGameTime()); }

void PeakRow::finish() { data = parsePeakWindows(integral_time); }

const PeakWindow* peakWindowAt(int minute, const std::vector<PeakWindow>& windows) {
    // The end minute is excluded, so of two adjoining windows 600 to 660 and 660 to 720, minute
    // 660 belongs to the second.
    for (const auto& w : windows)
        if (w.beginTime <= minute && minute < w.endTime) return &w;
    return nullptr;
}

// At rate 2, with windows 600 to 660 at 1 and 660 to 720 at 1.5, holding from 10:30 to 11:15
// scores 30 * 2 * 1 = 60, then 15 * 2 * 1.5 = 45, together 105.
double peakScore(double rate, double from, double to, const std::vector<PeakWindow>& windows) {
    constexpr int kMaxPasses = 20;
    if (to - from < 60) return 0;
    const auto minuteAndDay = [](double t) {
        const auto date = GetCorrectDateRecord(t);
        return std::pair<int, std::int64_t>{date.hour.value_or(0) * 60 + date.min.value_or(0), calculateDayNumber(t)};
    };
    const auto [mEnd, endDay] = minuteAndDay(to);
    double cursor = from, sum = 0;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const auto [m, day] = minuteAndDay(cursor);
        // The day is compared too, or a hold ending at the same minute of a later day would stop
        // at once.
        if (m == mEnd && day == endDay) break;
        const auto* window = peakWindowAt(m, windows);
        if (!window) break;
        double span = window->endTime - m;
        // Only on the last day may the end minute cut the window short; on earlier days the window
        // runs to its end.
        if (day == endDay && window->beginTime <= mEnd && mEnd < window->endTime) span = mEnd - m;
        cursor += span * 60;
        sum += span * rate * window->percent;
    }
    return sum;
}

std::vector<PeakWindow> parsePeakWindows(std::string_view text) {
    std::vector<PeakWindow> data;
    for (const auto& piece : stringToTable(text, ",")) {
        const auto parts = stringToNumberTable(piece, "_");
        PeakWindow window;
        // Missing parts count as 0, so a piece without times becomes an empty window that holds no
        // minute. A rate of 15000 becomes 1.5, type 2.
        window.beginTime = parts.size() > 0 ? parts[0].value_or(0) : 0;
        window.endTime = parts.size() > 1 ? parts[1].value_or(0) : 0;
        window.percent = (parts.size() > 2 ? parts[2].value_or(0) : 0) / 10000;
        window.type = window.percent == 1 ? 1 : window.percent < 1 ? 0 : 2;
        data.push_back(window);
    }
    return data;
}

const BattleLimitedTable& BattleLimitedData() { return db().table<BattleLimitedTable>(); }
const ClimbRuleTable& ClimbRuleConfigure() { return db().table<ClimbRuleTable>(); }
const MoHeYaTable& MoHeYaConfigure() { return db().table<MoHeYaTable>(); }
const PeakTable& PeakData() { return db().table<PeakTable>(); }

}  // namespace nf::data
