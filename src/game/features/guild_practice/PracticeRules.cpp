/*
 * Turns the practice tables and a hero's or guild's levels into plain row structs, and answers
 * whether a tap may go ahead with a text key or none. The row builders chooseRow and studyRow come
 * first: the refusal and cost functions take the row they built and trust its numbers, so a stale
 * row gives a stale answer. Nothing is kept between calls and nothing is sent or spent here. A
 * level doubles as an index into the study steps: step n holds the price of going from level n to
 * n + 1.
 */
#include "game/features/guild_practice/PracticeRules.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "framework/core/StringUtils.h"
#include "game/data/ConstantTable.h"
#include "game/data/DropRecord.h"
#include "game/data/GuildRuleTables.h"
#include "game/data/GuildTables.h"
#include "game/data/ItemTable.h"
#include "game/data/StringUtil.h"
#include "game/data/TimeUtil.h"
#include "game/features/guild/FactionManager.h"
#include "game/model/CardRole.h"

namespace nf::guild_practice {
namespace {

// Research and page lengths belong to no hero, so the rows of this profession stand in for titles,
// icons and level counts. It also serves a practice choice without a hero.
constexpr int kFirstProfession = 1;
constexpr int kPageTwoRowsBefore = 8;
constexpr double kPercentUnit = 100;
constexpr const char* kPictureFolder = "ui_new/faction/xiulian/";

std::string picture(const std::string& name) { return kPictureFolder + name + ".png"; }

std::string percentText(double shown) { return text::numberText(shown) + "%"; }

/// The "_"-joined numbers of each "|"-joined part of a cost text.
std::vector<std::vector<double>> costParts(const std::string& cost) {
    // A number that can't be read becomes 0 instead of being dropped, so the later ones keep their
    // positions. "1_0_50|2_301_4" gives {1, 0, 50} and {2, 301, 4}.
    std::vector<std::vector<double>> parts;
    for (const auto& part : data::split(cost, "|")) {
        std::vector<double> numbers;
        for (const auto& n : data::stringToNumberTable(part, "_")) numbers.push_back(n.value_or(0));
        parts.push_back(std::move(numbers));
    }
    return parts;
}

// No hero counts as level 0, which lets chooseRow fill a row before anyone is chosen.
int levelOf(const model::CardRole* hero, int type) { return hero ? hero->getFactionPracticeLevelByType(type) : 0; }

bool leadsPost(int post) {
    return post == guild::FactionManager::Leader || post == guild::FactionManager::DeputyLeader;
}

}  // namespace

int pageRows(int page) { return data::GuildPracticeData().getGuildPracticeTypeNum(page, kFirstProfession); }

// Rows count from 1 and the second page continues the first: with 8 rows on page 1, row 3 of page
// 2 is type 11.
int pageType(int page, int row) {
    if (page == 1) return row;
    if (page == 2) return pageRows(1) + row;
    // The third page counts from its own length: its first row is type N3 + 9 whatever the other pages hold.
    return pageRows(3) + kPageTwoRowsBefore + row;
}

// Rounds up, so a block just begun is paid in full: with a constant of 2 minutes, 125 seconds left
// cost 2 and 120 cost 1. No time left costs nothing.
std::int64_t finishPrice(double secondsLeft) {
    if (secondsLeft <= 0) return 0;
    const double minutes = data::ConstantData().getValue("guild.cd.practice");
    // A missing constant would divide by 0: each started minute costs one then.
    return static_cast<std::int64_t>(std::ceil(secondsLeft / data::kSecondsPerMinute / (minutes > 0 ? minutes : 1)));
}

// The second argument is the time still to go, not the time done: a total of 200 with 50 left
// gives 75. Rounding down keeps 100 for a practice with nothing left.
int progressPercent(double completeTotal, double complete) {
    if (completeTotal <= 0) return 0;
    return static_cast<int>(std::floor((completeTotal - complete) * 100 / completeTotal));
}

std::string chooseValueText(double value, bool percent) {
    const double shown = std::abs(value);
    return percent ? percentText(shown / kPercentUnit) : text::numberText(shown);
}

// Rounds down before dropping the sign, so a negative percentage grows: -150 gives floor(-1.5) =
// -2, shown as "2%". The inheritance popup drops the sign first and shows "1%" for the same value.
std::string resultValueText(double value, bool percent) {
    return percent ? percentText(std::abs(std::floor(value / kPercentUnit))) : text::numberText(std::abs(value));
}

std::string inheritResultValueText(double value, bool percent) {
    return percent ? percentText(std::floor(std::abs(value) / kPercentUnit)) : text::numberText(std::abs(value));
}

ScrollMarks scrollMarks(float viewHeight, float rowHeight, int rows, float offsetY) {
    // The offset runs from the room left over (the first row at the top) up to 0 (the last row at the bottom). A list
    // shorter than its view stays at the room it leaves, which is above 0: no row lies beyond either end then.
    const float room = viewHeight - rowHeight * float(rows);
    // With a view of 400 and 8 rows of 130 the room is -640: an offset of -640 shows only the
    // lower mark, -300 shows both, and 0 only the upper.
    return {.above = offsetY > room, .below = offsetY < 0};
}

ChooseRow chooseRow(int type, const model::CardRole* hero, int researched) {
    ChooseRow row;
    row.type = type;
    row.level = levelOf(hero, type);
    row.researched = researched;
    // The hero can stand above what the guild has researched; the level is then red, and
    // practiseRefusal turns the tap down.
    row.levelRed = researched < row.level;
    const int profession = hero ? hero->practiceProfession() : kFirstProfession;
    const auto& practice = data::GuildPracticeData();
    const auto levels = practice.getGuildPracticeByType(type, profession);
    if (!levels.empty()) {
        row.title = levels.front()->title;
        row.icon = picture(levels.front()->icon);
    }
    const auto [now, nowPercent] = practice.getNowConfigByLevel(type, row.level, profession);
    row.now = chooseValueText(now, nowPercent);
    const auto [next, nextPercent] = practice.getNowConfigByLevel(type, row.level + 1, profession);
    row.next = chooseValueText(next, nextPercent);
    const auto steps = data::GuildPracticeStudyData().getGuildPracticeStudyByType(type);
    // The current level indexes the step that leads to the next one, so a level equal to the
    // number of steps has no step left. This return guards the index below and also comes before
    // the NotOpen check: a hero at the top shows Max even where the guild has researched nothing.
    if (row.level >= static_cast<int>(steps.size())) {
        row.next = "---";
        row.state = ChooseRow::State::Max;
        return row;
    }
    // The third number of the first part is the contribution, and the second part names the item
    // and its count. "1_0_50|2_301_4" gives contribution 50 and 4 of item 301. With the first part
    // alone the item count stays 0, so no item is asked for.
    const auto parts = costParts(steps[static_cast<std::size_t>(row.level)]->start_practice);
    if (!parts.empty() && parts[0].size() >= 3) {
        row.contribution = static_cast<std::int64_t>(parts[0][2]);
        row.itemId = static_cast<int>(parts[0][1]);
    }
    if (parts.size() >= 2 && parts[1].size() >= 3) {
        row.itemId = static_cast<int>(parts[1][1]);
        row.itemCount = static_cast<std::int64_t>(parts[1][2]);
    }
    if (researched == 0) row.state = ChooseRow::State::NotOpen;
    return row;
}

// The order decides which message the player sees: an unopened type is reported before the level
// limit, which it would fail too, and contribution before items.
std::optional<Refusal> practiseRefusal(const ChooseRow& row, std::int64_t dedication, std::int64_t itemsHeld) {
    if (row.researched <= 0) return Refusal{"Field_Study_skill_no_open", std::nullopt};
    if (row.researched <= row.level) return Refusal{"Field_Study_skill_max_level", std::nullopt};
    if (dedication < row.contribution) return Refusal{"Guild_Dedication_Not", std::nullopt};
    if (row.itemCount > itemsHeld) {
        // An item unknown to the table still refuses the tap, with an empty name.
        const auto* item = data::ItemData().objectByID(row.itemId);
        return Refusal{"Guild_Dedication_Tool_Not", item ? item->name : std::string()};
    }
    return std::nullopt;
}

StudyRow studyRow(int type, int researched, int groundLevel) {
    StudyRow row;
    row.type = type;
    row.researched = researched;
    const auto levels = data::GuildPracticeData().getGuildPracticeByType(type, kFirstProfession);
    if (!levels.empty()) {
        row.title = levels.front()->title;
        row.icon = picture(levels.front()->icon);
    }
    row.levels = static_cast<int>(levels.size());
    row.maxLevel = data::GuildPracticeRuleData().getStudyMaxLevel(groundLevel, type);
    const auto steps = data::GuildPracticeStudyData().getGuildPracticeStudyByType(type);
    row.steps = static_cast<int>(steps.size());
    // With 5 steps and 3 levels researched the cost is that of steps[3], the way to level 4. At 5
    // no cost is set, and the screen shows a dash.
    if (researched < row.steps) row.cost = steps[static_cast<std::size_t>(std::max(0, researched))]->boom;
    // Nothing researched is tested first, so a type at 0 is offered for opening even when it has
    // no steps.
    row.state = researched <= 0           ? StudyRow::State::Open
                : researched >= row.steps ? StudyRow::State::Max
                                          : StudyRow::State::Research;
    return row;
}

// Reads the first step again instead of row.cost, so the opening price doesn't depend on the level
// in the row.
int openCost(const StudyRow& row) {
    const auto steps = data::GuildPracticeStudyData().getGuildPracticeStudyByType(row.type);
    return steps.empty() ? 0 : steps.front()->boom;
}

// Gives 0 once every level is researched. The prosperity check in researchRefusal then can't hide
// the refusal for the highest level behind it.
int researchCost(const StudyRow& row) { return row.researched < row.levels ? row.cost.value_or(0) : 0; }

std::optional<std::string> openRefusal(const StudyRow& row, int post, int prosperity) {
    if (!leadsPost(post)) return "Field_Study_skill_no_open";
    if (prosperity < openCost(row)) return "NoT_Enough_Prosperity";
    return std::nullopt;
}

std::optional<std::string> researchRefusal(const StudyRow& row, int post, int prosperity) {
    if (!leadsPost(post)) return "Field_No_Permissions";
    if (prosperity < researchCost(row)) return "NoT_Enough_Prosperity";
    if (row.researched >= row.levels) return "Field_Research_skill_max_level2";
    // This limit comes from the practice ground's level and can rise with it; the one before it is
    // the end of the table.
    if (row.maxLevel <= row.researched) return "Field_Research_skill_max_level";
    return std::nullopt;
}

std::array<std::vector<InheritRow>, kPages> inheritRows(const model::CardRole& giver, const model::CardRole& receiver) {
    std::array<std::vector<InheritRow>, kPages> pages;
    // A type listed twice keeps its last level above 0.
    std::map<int, int> given;  // ascending type
    for (const auto& entry : giver.getFactionPractice())
        if (entry.level > 0) given[entry.type] = entry.level;
    const auto& practice = data::GuildPracticeData();
    const int professionA = giver.practiceProfession(), professionB = receiver.practiceProfession();
    for (const auto& [type, levelA] : given) {
        const int levelB = receiver.getFactionPracticeLevelByType(type);
        const auto* rowA = practice.getPracticeInfoByTypeAndLevel(type, levelA, professionA);
        // Only a real gain is offered: a giver at 5 yields no row for a receiver at 5 or more. The
        // giver's table row is needed for the title, icon and page.
        if (levelB >= levelA || !rowA) continue;
        InheritRow row;
        row.inheritId = type;
        row.inheritName = rowA->title;
        row.inheritIcon = picture(rowA->icon);
        // Values are looked up under the receiver's profession, since the same type and level may
        // be worth something else there. Without a table row for the current level, level and
        // value both stay 0.
        if (const auto* now = practice.getPracticeInfoByTypeAndLevel(type, levelB, professionB)) {
            row.inheritCurrLevel = levelB;
            row.inheritCurrValue = now->getAttributeValue().value;
        }
        row.inheritNextLevel = levelA;
        if (const auto* next = practice.getPracticeInfoByTypeAndLevel(type, levelA, professionB)) {
            row.inheritNextValue = next->getAttributeValue().value;
            row.inheritIsPercent = next->getAttributeValue().percent;
        }
        // The price is that of the level reached, not a sum over the levels in between: going from
        // 2 to 5 reads the step of level 5 alone.
        if (const auto* step = data::GuildPracticeStudyData().getPracticeInfoByTypeAndLevel(type, levelA))
            row.inheritSycee = step->getConsumes().number.value_or(0);
        row.gmIdA = giver.gmId;
        row.gmIdB = receiver.gmId;
        // Any page other than 1 or 2 falls to the third, which also keeps the index inside the
        // array.
        const int page = rowA->page == 1 || rowA->page == 2 ? rowA->page : 3;
        pages[static_cast<std::size_t>(page - 1)].push_back(row);
    }
    return pages;
}

bool hasPracticeLevel(const model::CardRole& hero) {
    return std::ranges::any_of(hero.getFactionPractice(), [](const auto& entry) { return entry.level > 0; });
}

}  // namespace nf::guild_practice
