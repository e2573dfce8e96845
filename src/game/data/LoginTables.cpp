/*
 * Prepares how skills look in a fight, hands out the login and settings tables, and draws random
 * names. SkillDisplayRow::finish turns the text cells into lists by appending, so it must run once
 * per row. randomName reads the name table twice, first to count filled cells and then to fetch
 * rows by position.
 */
#include "game/data/LoginTables.h"

#include "framework/core/Random.h"
#include "game/data/BaseDataManager.h"
#include "game/data/StringUtil.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<SkillDisplayTable> loginStartTables;
}  // namespace

void SkillDisplayRow::finish() {
    for (std::string& piece : splitAll(attackEff, "|"))
        if (!piece.empty()) attackEffects.push_back(std::move(piece));
    const std::string* marks[kMaxHits] = {&hitAnimTime1, &hitAnimTime2, &hitAnimTime3, &hitAnimTime4, &hitAnimTime5,
                                          &hitAnimTime6, &hitAnimTime7, &hitAnimTime8, &hitAnimTime9, &hitAnimTime10};
    for (const std::string* text : marks) {
        const std::optional<double> mark = toNumber(*text);
        if (!mark) break;
        // Marks must rise strictly from 0 or more. Cells 100, 250 and then an empty one keep {100,
        // 250}, but 100, 250, 200 drops all three, so no partial list survives a bad order.
        if (*mark < 0 || (!hitMarks.empty() && *mark <= hitMarks.back())) {
            hitMarks.clear();
            break;
        }
        hitMarks.push_back(static_cast<int>(*mark));
    }
}

std::optional<int> SkillDisplayRow::walkGap() const {
    // A cell of "0" is a gap of 0, distinct from no gap given.
    if (const std::optional<double> gap = toNumber(moveDistance)) return static_cast<int>(*gap);
    return std::nullopt;
}

const NameTable& NameData() { return db().table<NameTable>(); }
const EventsTable& EventsData() { return db().table<EventsTable>(); }
const HelpTable& HelpData() { return db().table<HelpTable>(); }
const TextTable& TextData() { return db().table<TextTable>(); }
const ActivitiesTipsTable& ActivitiesTipsData() { return db().table<ActivitiesTipsTable>(); }
const QuestionTable& QuestionData() { return db().table<QuestionTable>(); }
const HelpTipsTable& HelpTipsData() { return db().table<HelpTipsTable>(); }
const SkillDisplayTable& SkillDisplayData() { return db().table<SkillDisplayTable>(); }

std::optional<std::string> randomName(bool male, Random& random) {
    int family = 0, given = 0;
    for (const auto& row : NameData()) {
        family += !row.familyname.empty();
        given += !(male ? row.manname : row.womanname).empty();
    }
    if (family == 0 || given == 0) return std::nullopt;
    // The count serves as the upper position, counted from 1, so each column must be filled from
    // the top without gaps. The two draws are separate and usually take different rows.
    const auto* first = NameData().objectAt(static_cast<std::size_t>(random.range(1, family)));
    const auto* second = NameData().objectAt(static_cast<std::size_t>(random.range(1, given)));
    if (!first || !second) return std::nullopt;
    return first->familyname + (male ? second->manname : second->womanname);
}

}  // namespace nf::data
